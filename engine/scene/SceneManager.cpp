// Scene registration, the deferred single/additive loads and unloads, and the kept-objects scene.
#include "engine/scene/SceneManager.h"

#include "engine/platform/Log.h"
#include "engine/scene/Runtime.h"

#include <algorithm>

namespace engine {

// The kept scene is made up front with build index -1 and stays outside loaded_, so a single load,
// GetSceneByName and sceneCount pass it by.
SceneManager::SceneManager() : kept_(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {
    // Load sets this flag for the scenes it builds; the kept scene never goes through Load, so the
    // flag is set here.
    kept_->loaded_ = true;
}

SceneManager::~SceneManager() = default;

// Queued requests hold pointers into entries_, and growth can move the entries, so register scenes
// before a load is queued and not from inside a builder.
void SceneManager::Register(std::string name, int buildIndex, SceneBuilder builder) {
    entries_.push_back({std::move(name), buildIndex, std::move(builder), true});
}

bool SceneManager::IsRegistered(std::string_view name) const {
    return FindEntry(name) != nullptr;
}

// The first match in registration order wins, so a second entry of the same name is not reached by
// name.
const SceneManager::Entry* SceneManager::FindEntry(std::string_view name) const {
    for (const Entry& entry : entries_)
        if (entry.name == name) return &entry;
    return nullptr;
}

const SceneManager::Entry* SceneManager::FindEntry(int buildIndex) const {
    for (const Entry& entry : entries_)
        if (entry.buildIndex == buildIndex) return &entry;
    return nullptr;
}

void SceneManager::SetStreamedIn(std::string_view name, bool available) {
    for (Entry& entry : entries_)
        if (entry.name == name) entry.streamedIn = available;
}

bool SceneManager::CanStreamedLevelBeLoaded(std::string_view name) const {
    const Entry* entry = FindEntry(name);
    return entry && entry->streamedIn;
}

bool SceneManager::CanStreamedLevelBeLoaded(int buildIndex) const {
    const Entry* entry = FindEntry(buildIndex);
    return entry && entry->streamedIn;
}

// The answer is only ever 0 or 1, with no partial values; an unregistered name gives 0.
float SceneManager::GetStreamProgressForLevel(std::string_view name) const {
    return CanStreamedLevelBeLoaded(name) ? 1.0f : 0.0f;
}

// Nothing is loaded here: the request waits for ProcessRequests. A null operation marks a plain
// load, which runs the first time it is processed.
void SceneManager::Queue(const Entry* entry, LoadSceneMode mode, bool unload,
                         std::shared_ptr<AsyncOperation> operation) {
    requests_.push_back({entry, mode, unload, std::move(operation), 0});
}

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    const Entry* entry = FindEntry(name);
    if (!entry) {
        Log::Error("Scene '" + std::string(name) +
                   "' couldn't be loaded because it is not in the build list");
        return;
    }
    Queue(entry, mode, false, nullptr);
}

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    const Entry* entry = FindEntry(buildIndex);
    if (!entry) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " is not in the build list");
        return;
    }
    Queue(entry, mode, false, nullptr);
}

// Returns null for an unregistered name, so a caller must test the result before polling it.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    const Entry* entry = FindEntry(name);
    if (!entry) {
        Log::Error("Scene '" + std::string(name) +
                   "' couldn't be loaded because it is not in the build list");
        return nullptr;
    }
    auto operation = std::make_shared<AsyncOperation>();
    Queue(entry, mode, false, operation);
    return operation;
}

// Returns null unless the scene is loaded at the time of the call. The mode passed on is a filler,
// as RunRequest does not read it for unloads.
std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    const Entry* entry = FindEntry(name);
    if (!entry || !GetSceneByName(name)) return nullptr;
    auto operation = std::make_shared<AsyncOperation>();
    Queue(entry, LoadSceneMode::Additive, true, operation);
    return operation;
}

Scene* SceneManager::GetSceneByName(std::string_view name) const {
    for (const auto& scene : loaded_)
        if (scene->name() == name) return scene.get();
    return nullptr;
}

std::vector<Scene*> SceneManager::AllScenes() const {
    std::vector<Scene*> all;
    for (const auto& scene : loaded_)
        all.push_back(scene.get());
    all.push_back(kept_.get());
    return all;
}

// The whole tree is moved from its root, even when a child is passed in, because a child lives in
// its parent's scene.
void SceneManager::MoveToDontDestroyOnLoad(GameObject* object) {
    Transform* root = object->transform()->root();
    std::vector<GameObject*> subtree;
    root->gameObject()->CollectSubtree(subtree);
    for (GameObject* member : subtree)
        kept_->Adopt(member);
}

void SceneManager::ProcessRequests() {
    // A request made by a scene's objects while it is being built waits for the next frame.
    std::vector<Request> pending;
    // The swap leaves requests_ empty, so builders and listeners can queue more without disturbing
    // the list being walked.
    pending.swap(requests_);
    for (std::size_t i = 0; i < pending.size(); ++i) {
        // An unfinished request goes back in the queue and is tried again on the next call.
        if (!RunRequest(pending[i])) requests_.push_back(std::move(pending[i]));
    }
}

bool SceneManager::RunRequest(Request& request) {
    if (request.unload) {
        // Looked up again by name, since an earlier request of this batch may have unloaded the
        // scene. The operation completes either way.
        if (Scene* scene = GetSceneByName(request.entry->name)) Unload(scene);
        request.operation->progress_ = 1.0f;
        request.operation->done_ = true;
        return true;
    }
    if (request.operation) {
        // Streamed loads report progress for a frame before the scene comes in, and wait for activation.
        if (request.framesWaited++ == 0) {
            // A streamed load requested in frame 10 gets 0.5 at the end of frame 10. At the end of
            // frame 11 it gets 0.9 and, if activation is allowed, loads in that same call and
            // reaches 1.
            request.operation->progress_ = 0.5f;
            return false;
        }
        request.operation->progress_ = 0.9f;
        if (!request.operation->allowSceneActivation) return false;
    }
    Load(*request.entry, request.mode);
    if (request.operation) {
        request.operation->progress_ = 1.0f;
        // Set only after Load has returned, so the builder and the load listeners have run before
        // isDone turns true.
        request.operation->done_ = true;
    }
    return true;
}

void SceneManager::Load(const Entry& entry, LoadSceneMode mode) {
    if (mode == LoadSceneMode::Single) {
        while (!loaded_.empty())
            Unload(loaded_.back().get());
    }
    loaded_.push_back(std::make_unique<Scene>(entry.name, entry.buildIndex));
    Scene* scene = loaded_.back().get();
    scene->loaded_ = true;
    // Objects a builder creates with GameObject::Create land in the scene being built.
    Scene* previousActive = active_;
    // In a single load the unloading above has already reset the active scene to null, so
    // previousActive holds a scene only in an additive load.
    active_ = scene;
    if (entry.builder) entry.builder(*scene);
    // An additive scene is active just while it is built, unless no scene was active before; then
    // it stays active.
    if (mode == LoadSceneMode::Additive && previousActive) active_ = previousActive;
    for (std::size_t i = 0; i < loadedListeners_.size(); ++i)
        loadedListeners_[i](*scene, mode);
}

// Objects are destroyed while the scene is still in loaded_, so code run by their destruction can
// still find it. The roots come as a separate list, which destroying them does not shorten.
void SceneManager::Unload(Scene* scene) {
    Runtime& runtime = Runtime::Current();
    for (GameObject* root : scene->GetRootGameObjects())
        runtime.DestroyImmediate(root);
    auto found =
        std::find_if(loaded_.begin(), loaded_.end(), [&](const auto& owned) { return owned.get() == scene; });
    // Ownership moves to a local, so the scene outlives its removal from the list and ends with
    // this function.
    std::unique_ptr<Scene> owned = std::move(*found);
    loaded_.erase(found);
    owned->loaded_ = false;
    // The longest-loaded scene that remains takes over as the active one.
    if (active_ == scene) active_ = loaded_.empty() ? nullptr : loaded_.front().get();
}

void SceneManager::UnloadAll() {
    while (!loaded_.empty())
        Unload(loaded_.back().get());
    Runtime& runtime = Runtime::Current();
    // Kept objects go last, after the scenes that may use them. The kept scene itself is emptied
    // but stays in place.
    for (GameObject* root : kept_->GetRootGameObjects())
        runtime.DestroyImmediate(root);
}

} // namespace engine
