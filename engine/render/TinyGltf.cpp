// The one place tinygltf is compiled (with the library's own warnings off). Images are decoded by the
// engine, not by tinygltf, so stb is not pulled in twice.
#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#include <tiny_gltf.h>
