// The slot where a graphics back-end keeps its copy of a mesh or texture, owned by that asset.
//
// The asset owns its back-end data, so GPU memory goes when the asset goes. The content version goes
// up on every change the back-end must upload again.
#pragma once

#include <cstdint>
#include <memory>

namespace engine {

// Back-end data of one asset (buffers, texture objects). Created and read by the back-end only.
struct GpuData {
    virtual ~GpuData() = default;
};

class GpuResource {
public:
    GpuResource() = default;
    // A copy is a new asset with the same content and no back-end data yet.
    GpuResource(const GpuResource& other) : version_(other.version_) {}
    GpuResource& operator=(const GpuResource& other) {
        version_ = other.version_;
        gpu_.reset();
        return *this;
    }
    virtual ~GpuResource() = default;

    std::uint64_t contentVersion() const { return version_; }
    GpuData* gpuData() const { return gpu_.get(); }
    void setGpuData(std::unique_ptr<GpuData> data) const { gpu_ = std::move(data); }

protected:
    void MarkChanged() { ++version_; }

private:
    std::uint64_t version_ = 1;
    mutable std::unique_ptr<GpuData> gpu_;
};

} // namespace engine
