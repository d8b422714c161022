#pragma once
// A linked GLSL program. Shader bodies are written once in the common ground of GLSL 330 core
// and GLSL ES 3.00; Build puts the dialect's version line (and, for ES, default precisions)
// and the given defines in front. Compile and link errors come back with the driver's log.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Result.h"

namespace nw {

enum class ShaderDialect { Glsl330Core, GlslEs300 };

// The dialect of the context SdlWindow opens: 330 core on the desktop, ES 3.00 in a browser.
#if defined(__EMSCRIPTEN__)
inline constexpr ShaderDialect kWindowShaderDialect = ShaderDialect::GlslEs300;
#else
inline constexpr ShaderDialect kWindowShaderDialect = ShaderDialect::Glsl330Core;
#endif

class ShaderProgram {
  public:
    // `defines`: lines such as "#define WATER\n", placed after the version line.
    static Result<ShaderProgram, std::string> Build(std::string_view name,
                                                    std::string_view vertexBody,
                                                    std::string_view fragmentBody,
                                                    ShaderDialect dialect,
                                                    std::string_view defines = {});
    // The text a body compiles as: version line, precisions, defines, body.
    static std::string Assemble(std::string_view body, ShaderDialect dialect,
                                std::string_view defines);

    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(ShaderProgram&& other) noexcept;
    ShaderProgram& operator=(ShaderProgram&& other) noexcept;
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    std::uint32_t id() const { return program_; }
    // -1 when the program has no such active uniform (setting it is then harmless).
    int Uniform(const char* name) const;

  private:
    explicit ShaderProgram(std::uint32_t program) : program_(program) {}

    std::uint32_t program_ = 0;
};

}  // namespace nw
