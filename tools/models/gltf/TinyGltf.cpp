// The one tinygltf implementation the content tools link (the engine has its own inside wk_render).
#define TINYGLTF_IMPLEMENTATION
#define STB_IMAGE_IMPLEMENTATION
#include "tools/models/gltf/TinyGltf.h"
