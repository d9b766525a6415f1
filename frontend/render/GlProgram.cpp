// Shader errors carry the program's name so a broken shader on one platform is easy to find.
#include "frontend/render/GlProgram.h"

#include <vector>

namespace frontend {

namespace {

// Returns a shader the caller must delete, or 0 on failure, the one case in which `error` is
// written. The preamble goes in as the first of two source strings, so a version line in it comes
// ahead of the shader's own text.
GLuint Compile(GLenum type, const std::string& preamble, const char* source, const char* name, std::string& error) {
    const GLuint shader = glCreateShader(type);
    const char* parts[] = {preamble.c_str(), source};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed byte, so an empty info log still reads as a terminated string.
    std::vector<char> log(size_t(length > 1 ? length : 1), '\0');
    glGetShaderInfoLog(shader, GLsizei(log.size()), nullptr, log.data());
    error = std::string(name) + (type == GL_VERTEX_SHADER ? " vertex" : " fragment") + " shader: " + log.data();
    glDeleteShader(shader);
    return 0;
}

}  // namespace

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

bool GlProgram::Build(const std::string& preamble, const char* vertexSource, const char* fragmentSource,
                      const char* name, std::string& error) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, preamble, vertexSource, name, error);
    if (!vs) return false;
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, preamble, fragmentSource, name, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    // The id is kept before the link result is known, so after a failed link the destructor still
    // frees the program.
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // Deleting an attached shader only marks it; GL frees it once the program is gone.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (ok) return true;
    char log[1024] = {};
    glGetProgramInfoLog(id_, sizeof log, nullptr, log);
    error = std::string(name) + " program: " + log;
    return false;
}

}  // namespace frontend
