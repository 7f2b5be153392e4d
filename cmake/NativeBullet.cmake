# Bullet for the desktop build. From Debian's source package when scripts/setup-web has unpacked it: compiled
# with the game, optimised and linked statically, the physics step costs fewer instructions than through the
# shared library (no calls through the PLT, no position-independent code). Otherwise Debian's shared library.
# Both are the same single-precision scalar code without fused multiply-adds, so races step alike on either.

set(WK_BULLET_SOURCES "${CMAKE_SOURCE_DIR}/build/web-sources" CACHE PATH
    "Folder holding the unpacked bullet source package (left out: Debian's shared library)")
file(GLOB wk_bullet_dirs LIST_DIRECTORIES true "${WK_BULLET_SOURCES}/bullet-*/src")
if(wk_bullet_dirs)
    list(GET wk_bullet_dirs 0 wk_bullet_src)
    message(STATUS "Bullet: from source in ${wk_bullet_src}")
    add_library(wk_native_bullet STATIC ${wk_bullet_src}/btLinearMathAll.cpp ${wk_bullet_src}/btBulletCollisionAll.cpp
                                        ${wk_bullet_src}/btBulletDynamicsAll.cpp)
    target_include_directories(wk_native_bullet SYSTEM PUBLIC ${wk_bullet_src})
    # Optimised in every build type (the scene tests run whole races), without debug information.
    target_compile_options(wk_native_bullet PRIVATE -w -O3 -g0)
    target_compile_definitions(wk_native_bullet PRIVATE NDEBUG)
    add_library(PkgConfig::BULLET INTERFACE IMPORTED)
    target_link_libraries(PkgConfig::BULLET INTERFACE wk_native_bullet)
else()
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
endif()
