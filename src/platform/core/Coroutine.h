#pragma once
// The C++20 coroutine names the routines use. A standard library too old to have <coroutine>
// (libc++ 13, which the browser build's compiler ships) has them in <experimental/coroutine>
// for the same compiler support; they are brought into std under their standard names there,
// so the routines read the same everywhere.

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
