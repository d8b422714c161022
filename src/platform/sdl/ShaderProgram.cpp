/*
 * Compiles a vertex and a fragment body, links them and owns the resulting GL program. Build sends
 * each body through Assemble and Compile; a failure deletes the GL objects made so far and returns
 * text with the driver's log. A ShaderProgram holds one program id, where 0 means none, and a move
 * passes the id on so that one object deletes it. The GL calls need a current context, the one in
 * the destructor included.
 */
#include "platform/sdl/ShaderProgram.h"

#include "platform/sdl/GlApi.h"

#include <utility>
#include <vector>

namespace nw {

namespace {

// GL reports the length with the terminating zero counted, so a length of 1 is an empty log.
// Programs and shaders have separate queries, and the flag has to match the kind of object.
std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    if (length <= 1) {
        return "(the driver gave no log)";
    }
    std::vector<char> text(static_cast<std::size_t>(length));
    if (isProgram) {
        glGetProgramInfoLog(object, length, nullptr, text.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, text.data());
    }
    return std::string(text.data());
}

// On success the caller owns the shader and must delete it; on failure it is already deleted here.
Result<GLuint, std::string> Compile(std::string_view name, GLenum stage, const std::string& text) {
    const GLuint shader = glCreateShader(stage);
    const char* source = text.c_str();
    // A null length array makes GL read up to the terminating zero, which a std::string guarantees
    // and a string_view does not.
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        // The log belongs to the shader, so it is read before the shader is deleted.
        std::string log = InfoLog(shader, false);
        glDeleteShader(shader);
        const char* stageName = stage == GL_VERTEX_SHADER ? "vertex" : "fragment";
        return Fail("shader '" + std::string(name) + "': the " + stageName +
                    " stage does not compile:\n" + log);
    }
    return shader;
}

}  // namespace

std::string ShaderProgram::Assemble(std::string_view body, ShaderDialect dialect,
                                    std::string_view defines) {
    // GLSL demands the version line ahead of everything but blanks and comments, so defines cannot
    // come first.
    std::string text =
        dialect == ShaderDialect::GlslEs300 ? "#version 300 es\n" : "#version 330 core\n";
    if (dialect == ShaderDialect::GlslEs300) {
        // ES has no default float precision in fragment shaders; highp in both stages keeps
        // the wave maths identical to the desktop's.
        text += "precision highp float;\n";
    }
    // No newline is added between the two, so defines must end with their own.
    text += defines;
    text += body;
    return text;
}

Result<ShaderProgram, std::string> ShaderProgram::Build(std::string_view name,
                                                        std::string_view vertexBody,
                                                        std::string_view fragmentBody,
                                                        ShaderDialect dialect,
                                                        std::string_view defines) {
    auto vertex = Compile(name, GL_VERTEX_SHADER, Assemble(vertexBody, dialect, defines));
    if (!vertex) {
        return Fail(vertex.error());
    }
    auto fragment = Compile(name, GL_FRAGMENT_SHADER, Assemble(fragmentBody, dialect, defines));
    if (!fragment) {
        glDeleteShader(*vertex);
        return Fail(fragment.error());
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, *vertex);
    glAttachShader(program, *fragment);
    glLinkProgram(program);
    // GL only marks an attached shader for deletion and keeps it until the program goes, so both
    // can be released before the link result is known.
    glDeleteShader(*vertex);
    glDeleteShader(*fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        std::string log = InfoLog(program, true);
        glDeleteProgram(program);
        return Fail("shader '" + std::string(name) + "' does not link:\n" + log);
    }
    return ShaderProgram(program);
}

ShaderProgram::~ShaderProgram() {
    // An empty or moved-from object makes no GL call here.
    if (program_ != 0) {
        glDeleteProgram(program_);
    }
}

ShaderProgram::ShaderProgram(ShaderProgram&& other) noexcept
    : program_(std::exchange(other.program_, 0)) {}

ShaderProgram& ShaderProgram::operator=(ShaderProgram&& other) noexcept {
    // Without this check, a move onto itself would delete the program and then keep its dead id.
    if (this != &other) {
        if (program_ != 0) {
            glDeleteProgram(program_);
        }
        program_ = std::exchange(other.program_, 0);
    }
    return *this;
}

int ShaderProgram::Uniform(const char* name) const {
    return glGetUniformLocation(program_, name);
}

}  // namespace nw
