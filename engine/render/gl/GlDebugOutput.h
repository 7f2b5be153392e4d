// The driver's own reports (errors, undefined or deprecated use, performance warnings) in the game's log,
// through KHR_debug. On in builds with WK_GL_DEBUG (the dev preset); elsewhere Install does nothing.
#pragma once

namespace engine::GlDebugOutput {

// Needs the current context. Messages arrive synchronously, inside the GL call that caused them, so a
// debugger's stack shows the culprit: errors as log errors, the rest as warnings, notifications not at
// all, and each kind of message at most a few times. False when the build or the context has no debug
// output.
bool Install();

} // namespace engine::GlDebugOutput
