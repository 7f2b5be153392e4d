// Scenes registered by name and build index, loaded single or additive, now or streamed over frames.
//
// A load requested in a frame happens at the end of that frame: single loads first destroy every object
// except the kept ones (DontDestroyOnLoad), then build the new scene, which becomes the active one.
#pragma once

#include "engine/scene/Scene.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LoadSceneMode { Single, Additive };

// Progress of a streamed load. progress runs to 0.9 while loading and 1 when the scene is in.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    // While false, a finished load waits at 0.9 before its scene is activated.
    bool allowSceneActivation = true;

private:
    friend class SceneManager;
    float progress_ = 0.0f;
    bool done_ = false;
};

class SceneManager {
public:
    // Fills a new, empty scene with its objects.
    using SceneBuilder = std::function<void(Scene&)>;
    using SceneLoadedListener = std::function<void(Scene&, LoadSceneMode)>;

    SceneManager();
    ~SceneManager();

    // Adds a scene to the build list. Build indices are unique; a scene is also found by name.
    void Register(std::string name, int buildIndex, SceneBuilder builder);
    bool IsRegistered(std::string_view name) const;
    // Whether a registered scene's data is available (a web build streams scenes in over time).
    void SetStreamedIn(std::string_view name, bool available);
    bool CanStreamedLevelBeLoaded(std::string_view name) const;
    bool CanStreamedLevelBeLoaded(int buildIndex) const;
    // 0 to 1 how much of a scene's data has been streamed in.
    float GetStreamProgressForLevel(std::string_view name) const;

    void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                   LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);

    Scene* GetActiveScene() const { return active_; }
    Scene* GetSceneByName(std::string_view name) const;
    int sceneCount() const { return static_cast<int>(loaded_.size()); }
    Scene* GetSceneAt(int index) const { return loaded_.at(static_cast<std::size_t>(index)).get(); }
    // The scene that holds objects kept across loads.
    Scene& dontDestroyOnLoadScene() { return *kept_; }
    void AddSceneLoadedListener(SceneLoadedListener listener) {
        loadedListeners_.push_back(std::move(listener));
    }

    void MoveToDontDestroyOnLoad(GameObject* object);
    // Every loaded scene and the kept-objects scene, in load order (kept last).
    std::vector<Scene*> AllScenes() const;

    // Runs the requested loads and unloads; the runtime calls this at the end of every frame.
    void ProcessRequests();
    // Destroys every scene, kept objects included (runtime shutdown).
    void UnloadAll();

private:
    struct Entry {
        std::string name;
        int buildIndex;
        SceneBuilder builder;
        bool streamedIn = true;
    };
    struct Request {
        const Entry* entry;
        LoadSceneMode mode;
        bool unload;
        std::shared_ptr<AsyncOperation> operation;
        int framesWaited;
    };

    const Entry* FindEntry(std::string_view name) const;
    const Entry* FindEntry(int buildIndex) const;
    void Queue(const Entry* entry, LoadSceneMode mode, bool unload,
               std::shared_ptr<AsyncOperation> operation);
    void Load(const Entry& entry, LoadSceneMode mode);
    void Unload(Scene* scene);
    bool RunRequest(Request& request);

    std::vector<Entry> entries_;
    std::vector<std::unique_ptr<Scene>> loaded_;
    std::unique_ptr<Scene> kept_;
    Scene* active_ = nullptr;
    std::vector<Request> requests_;
    std::vector<SceneLoadedListener> loadedListeners_;
};

} // namespace engine
