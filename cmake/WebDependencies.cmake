# The libraries of the WebAssembly build, compiled from Debian's own sources (scripts/setup-web unpacks them
# into WK_WEB_SOURCES) or taken as headers from Debian's packages. Each one gets the target name the native
# build finds, so the modules link the same names on both.

set(WK_WEB_SOURCES "${CMAKE_SOURCE_DIR}/build/web-sources" CACHE PATH
    "Folder holding the unpacked libsdl2 and bullet source packages")

function(wk_web_source_dir out package)
    file(GLOB found LIST_DIRECTORIES true "${WK_WEB_SOURCES}/${package}-*")
    list(FILTER found EXCLUDE REGEX "\\.(tar|dsc|xz|gz)")
    if(NOT found)
        message(FATAL_ERROR "The ${package} source package is not in ${WK_WEB_SOURCES}: run scripts/setup-web")
    endif()
    list(GET found 0 dir)
    set(${out} ${dir} PARENT_SCOPE)
endfunction()

# Header-only libraries reach the compiler through one folder of links, so no other system header does.
set(wk_web_include ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${wk_web_include})
foreach(header tiny_gltf.h stb nlohmann glm fmt)
    file(CREATE_LINK /usr/include/${header} ${wk_web_include}/${header} SYMBOLIC)
endforeach()
add_library(wk_web_headers INTERFACE)
# web/compat fills the gaps of Emscripten's libc++ 13 (coroutines, floating-point charconv, bit_cast).
target_include_directories(wk_web_headers SYSTEM INTERFACE ${CMAKE_SOURCE_DIR}/web/compat ${wk_web_include})
# The coroutine types come from std::experimental (web/compat/coroutine), which clang 14 warns about.
target_compile_options(wk_web_headers INTERFACE -fwasm-exceptions -Wno-deprecated-experimental-coroutine)
# The renderer speaks OpenGL ES 3.0 (WebGL 2) and its shaders GLSL ES 3.00.
target_compile_definitions(wk_web_headers INTERFACE WK_GLES)
target_link_libraries(wk_options INTERFACE wk_web_headers)

# --- SDL2: the Emscripten video, audio, joystick and event drivers with SDL's own configuration ------------
wk_web_source_dir(sdl_dir libsdl2)
file(CREATE_LINK ${sdl_dir}/include ${wk_web_include}/SDL2 SYMBOLIC)
set(sdl_folders . atomic audio audio/disk audio/dummy audio/emscripten cpuinfo dynapi events file
    filesystem/emscripten haptic haptic/dummy joystick joystick/emscripten joystick/virtual loadso/dlopen
    locale locale/emscripten misc misc/emscripten power power/emscripten render render/opengles2
    render/software sensor sensor/dummy stdlib thread thread/generic timer timer/unix video video/yuv2rgb
    video/emscripten)
set(sdl_sources)
foreach(folder IN LISTS sdl_folders)
    file(GLOB found ${sdl_dir}/src/${folder}/*.c)
    list(APPEND sdl_sources ${found})
endforeach()
add_library(wk_web_sdl2 STATIC ${sdl_sources})
target_include_directories(wk_web_sdl2 SYSTEM PUBLIC ${sdl_dir}/include)
target_compile_options(wk_web_sdl2 PRIVATE -w -O2)
foreach(name SDL2::SDL2 PkgConfig::WK_SDL2)
    add_library(${name} INTERFACE IMPORTED)
    target_link_libraries(${name} INTERFACE wk_web_sdl2)
endforeach()

# --- Bullet: collision, dynamics and linear maths, from the package's one-file-per-library sources ---------
wk_web_source_dir(bullet_dir bullet)
add_library(wk_web_bullet STATIC ${bullet_dir}/src/btLinearMathAll.cpp ${bullet_dir}/src/btBulletCollisionAll.cpp
                                 ${bullet_dir}/src/btBulletDynamicsAll.cpp)
target_include_directories(wk_web_bullet SYSTEM PUBLIC ${bullet_dir}/src)
target_compile_options(wk_web_bullet PRIVATE -w -O2 -fwasm-exceptions)
add_library(PkgConfig::BULLET INTERFACE IMPORTED)
target_link_libraries(PkgConfig::BULLET INTERFACE wk_web_bullet)

# --- Emscripten's own OpenAL and WebGL 2; sounds are decoded by stb_vorbis and the engine's WAV reader ------
add_library(OpenAL::OpenAL INTERFACE IMPORTED)
target_link_libraries(OpenAL::OpenAL INTERFACE openal)
add_library(PkgConfig::WK_EPOXY INTERFACE IMPORTED)
target_link_options(PkgConfig::WK_EPOXY INTERFACE -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2)
add_library(PkgConfig::SNDFILE INTERFACE IMPORTED)
add_library(fmt::fmt INTERFACE IMPORTED)
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY)
