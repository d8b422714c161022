/*
 * Forwards storage calls to the page's Module.nestwardPage, which must exist first.
 */
#include "WebStorage.h"

#include <emscripten.h>

namespace nw::web {

// An undefined flag counts as false.
bool StorageKept() {
    return EM_ASM_INT({ return Module.nestwardPage.storageKept ? 1 : 0; }) != 0;
}

void SaveStorage() {
    EM_ASM({ Module.nestwardPage.saveStorage(); });
}

}  // namespace nw::web
