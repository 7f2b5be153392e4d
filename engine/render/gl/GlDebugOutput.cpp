// KHR_debug messages into the log.
#include "engine/render/gl/GlDebugOutput.h"

#include "engine/platform/Log.h"
#include "engine/render/gl/GlApi.h"

#include <map>
#include <string>
#include <tuple>

namespace engine::GlDebugOutput {

namespace {

#ifdef WK_GL_DEBUG
// A message repeated every frame says nothing new after a few times.
constexpr int kRepeatsLogged = 5;

const char* TypeName(GLenum type) {
    switch (type) {
    case GL_DEBUG_TYPE_ERROR:
        return "error";
    case GL_DEBUG_TYPE_DEPRECATED_BEHAVIOR:
        return "deprecated";
    case GL_DEBUG_TYPE_UNDEFINED_BEHAVIOR:
        return "undefined behaviour";
    case GL_DEBUG_TYPE_PORTABILITY:
        return "portability";
    case GL_DEBUG_TYPE_PERFORMANCE:
        return "performance";
    default:
        return "other";
    }
}

void GLAPIENTRY OnMessage(GLenum source, GLenum type, GLuint id, GLenum, GLsizei length, const GLchar* text,
                          const void*) {
    // Counts last for the whole run and ignore the message text: two messages with the same
    // source, type and id share one count.
    static std::map<std::tuple<GLenum, GLenum, GLuint>, int> seen;
    const int count = ++seen[{source, type, id}];
    if (count > kRepeatsLogged) return;
    // A negative length means the text ends with a null character; otherwise exactly that many
    // characters are taken.
    std::string line =
        std::string("GL driver (") + TypeName(type) +
        "): " + (length >= 0 ? std::string(text, static_cast<std::size_t>(length)) : std::string(text));
    // The fifth occurrence is logged with this note; from the sixth on the function returns above.
    if (count == kRepeatsLogged) line += " (further repeats are not logged)";
    if (type == GL_DEBUG_TYPE_ERROR)
        Log::Error(line);
    else
        Log::Warning(line);
}
#endif

} // namespace

bool Install() {
#ifdef WK_GL_DEBUG
    // KHR_debug became core in OpenGL 4.3, which epoxy reports as 43; older contexts need the
    // extension.
    if (epoxy_gl_version() < 43 && !epoxy_has_gl_extension("GL_KHR_debug")) return false;
    glEnable(GL_DEBUG_OUTPUT);
    // Synchronous output runs the callback within the offending GL call and on its thread, which
    // OnMessage relies on as its map has no lock.
    glEnable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
    glDebugMessageCallback(OnMessage, nullptr);
    // Notifications are switched off in the driver, so they never reach OnMessage or its counts.
    glDebugMessageControl(GL_DONT_CARE, GL_DONT_CARE, GL_DEBUG_SEVERITY_NOTIFICATION, 0, nullptr, GL_FALSE);
    return true;
#else
    return false;
#endif
}

} // namespace engine::GlDebugOutput
