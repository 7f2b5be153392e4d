// Layout files to GameObject trees: objects, their widget components and settings, and the paths that
// tie components to other objects. Everything that cannot be read is logged with its place and skipped.
#include "engine/ui/UILayout.h"

#include "engine/platform/Log.h"
#include "engine/platform/Resources.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIButtonMessage.h"
#include "engine/ui/UIButtonScale.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIKeyNavigation.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UILocalize.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/UITiltControl.h"
#include "engine/ui/UITouchButton.h"
#include "engine/ui/UITouchStick.h"
#include "engine/ui/UITweener.h"

#include <cmath>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <utility>

namespace engine {

namespace {

using Json = nlohmann::json;

// Deeper trees are cut off: no interface needs them, and they would only exhaust the stack.
constexpr int kMaxDepth = 48;
// Sizes and positions beyond this are mistakes, not layouts.
constexpr double kMaxMagnitude = 1.0e6;

// =========================================================================================================
// The reading state and field readers. A reader returns whether the field was there and of the right
// kind; a field of the wrong kind is logged and leaves the value as it was.
// =========================================================================================================

struct Reader {
    // Stands in front of each warning, so that a message names its layout as well as the place
    // inside it.
    std::string source;
    // Null until ReadObject creates its first object, which is how that method tells the top of
    // the tree from the rest. ResolvePath starts its search here.
    GameObject* top = nullptr;
    // A link whose target may not have been read yet. Build calls assign only if the path leads to
    // an object; otherwise it uses `where` to warn about the field.
    struct Pending {
        std::string path;
        std::string where;
        std::function<void(GameObject*)> assign;
    };
    std::vector<Pending> pending;
    std::vector<std::function<void()>> afterLinks; // settings that need the whole tree

    // The top object has an empty place, which is shown as "/".
    void Warn(const std::string& where, const std::string& what) const {
        Log::Warning(source + ": " + (where.empty() ? std::string("/") : where) + ": " + what);
    }
};

// Reads the fields of one JSON object. It holds references only, so the JSON, the reader and the
// place must outlive it. Callbacks that run after reading therefore capture handles and copied
// values, not the Field.
struct Field {
    const Json& object;
    Reader& reader;
    const std::string& where;

    // Null means the key is absent. A key holding a JSON null is found, so the typed readers
    // report it as the wrong kind.
    const Json* Find(const char* key) const {
        auto it = object.find(key);
        return it == object.end() ? nullptr : &*it;
    }
    void Wrong(const char* key, const char* expected) const {
        reader.Warn(where, std::string("\"") + key + "\" should be " + expected + ", ignored");
    }

    // The kind is tested first because get<double> throws on a value such as a string. The bound
    // is inclusive: 1000000 passes, 1000001 does not.
    static bool Finite(const Json& v) {
        return v.is_number() && std::isfinite(v.get<double>()) && std::abs(v.get<double>()) <= kMaxMagnitude;
    }

    bool Number(const char* key, float& out) const {
        const Json* v = Find(key);
        if (!v) return false;
        // A number beyond kMaxMagnitude is refused with the same message as a value of another
        // kind; it is not clamped.
        if (!Finite(*v)) {
            Wrong(key, "a number");
            return false;
        }
        out = v->get<float>();
        return true;
    }
    bool Integer(const char* key, int& out, int low, int high) const {
        const Json* v = Find(key);
        if (!v) return false;
        // A value written as 2.0 is a floating-point number to the parser and is refused. The
        // range is compared as double before the cast, so a huge value cannot wrap round into the
        // allowed range.
        if (!v->is_number_integer() || v->get<double>() < low || v->get<double>() > high) {
            Wrong(key,
                  ("a whole number from " + std::to_string(low) + " to " + std::to_string(high)).c_str());
            return false;
        }
        out = static_cast<int>(v->get<std::int64_t>());
        return true;
    }
    bool Boolean(const char* key, bool& out) const {
        const Json* v = Find(key);
        if (!v) return false;
        // No conversion takes place: 0, 1 and "true" are all refused.
        if (!v->is_boolean()) {
            Wrong(key, "true or false");
            return false;
        }
        out = v->get<bool>();
        return true;
    }
    bool String(const char* key, std::string& out) const {
        const Json* v = Find(key);
        if (!v) return false;
        if (!v->is_string()) {
            Wrong(key, "a string");
            return false;
        }
        out = v->get<std::string>();
        return true;
    }
    // [x, y] (and [x, y, z] for three); a single number sets every part when `uniform`.
    bool Floats(const char* key, float* out, std::size_t low, std::size_t high, bool uniform = false) const {
        const Json* v = Find(key);
        if (!v) return false;
        // A lone number goes to all `high` parts, so a scale of 2 becomes 2, 2, 2. One out of
        // range falls through to the list check and is reported there.
        if (uniform && Finite(*v)) {
            for (std::size_t i = 0; i < high; ++i)
                out[i] = v->get<float>();
            return true;
        }
        // The list is checked in full before anything is written, so one bad element leaves all of
        // `out` as it was.
        bool ok = v->is_array() && v->size() >= low && v->size() <= high;
        for (std::size_t i = 0; ok && i < v->size(); ++i)
            ok = Finite((*v)[i]);
        if (!ok) {
            Wrong(key, ("a list of " + std::to_string(low) +
                        (low == high ? "" : " to " + std::to_string(high)) + " numbers")
                           .c_str());
            return false;
        }
        // Writes only as many parts as the list has. When two or three are allowed, [5, 7] sets
        // the first two and leaves the third alone.
        for (std::size_t i = 0; i < v->size(); ++i)
            out[i] = (*v)[i].get<float>();
        return true;
    }
    bool Vec2(const char* key, Vector2& out) const {
        float parts[2] = {out.x, out.y};
        if (!Floats(key, parts, 2, 2)) return false;
        out = {parts[0], parts[1]};
        return true;
    }
    bool Vec3(const char* key, Vector3& out, bool uniform) const {
        // Starts from the present value, so that a list of two numbers keeps the z the caller had.
        float parts[3] = {out.x, out.y, out.z};
        if (!Floats(key, parts, 2, 3, uniform)) return false;
        out = {parts[0], parts[1], parts[2]};
        return true;
    }
    bool ColorValue(const char* key, Color& out) const {
        const Json* v = Find(key);
        if (!v) return false;
        if (v->is_string()) {
            const std::string text = v->get<std::string>();
            // Seven characters are the colour alone and nine add an alpha. The digits are checked
            // beforehand because std::stoi throws when it finds none to read.
            const bool hex = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                             text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
            if (hex) {
                // Takes two hex digits from the given place: "#FF8000" is read at 1, 3 and 5 and
                // gives 1.0, about 0.502 and 0.0.
                auto channel = [&](std::size_t at) {
                    return static_cast<float>(std::stoi(text.substr(at, 2), nullptr, 16)) / 255.0f;
                };
                out = {channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.0f};
                return true;
            }
        } else {
            // Alpha starts at 1 and not at the present value, so a list of three numbers means an
            // opaque colour, as "#RRGGBB" does.
            float parts[4] = {out.r, out.g, out.b, 1.0f};
            bool ok = v->is_array() && (v->size() == 3 || v->size() == 4);
            for (std::size_t i = 0; ok && i < v->size(); ++i)
                ok = Finite((*v)[i]);
            if (ok) {
                // Parts outside 0 to 1 are clamped without a warning: [2, 0, 0] becomes plain red.
                for (std::size_t i = 0; i < v->size(); ++i)
                    parts[i] = std::clamp((*v)[i].get<float>(), 0.0f, 1.0f);
                out = {parts[0], parts[1], parts[2], parts[3]};
                return true;
            }
        }
        // A string that is not a proper hex colour ends up here too, as does a list of the wrong
        // length.
        Wrong(key, "a colour, [r, g, b], [r, g, b, a] or \"#RRGGBB\"");
        return false;
    }
    // Names must match exactly, case included. An unknown name and a value that is no string both
    // lead to a warning listing the choices, and `out` keeps its value.
    template <typename E>
    bool Enum(const char* key, E& out, std::initializer_list<std::pair<const char*, E>> names) const {
        const Json* v = Find(key);
        if (!v) return false;
        if (v->is_string())
            for (const auto& [name, value] : names)
                if (v->get<std::string>() == name) {
                    out = value;
                    return true;
                }
        std::string choices;
        for (const auto& [name, value] : names)
            choices += (choices.empty() ? "" : ", ") + std::string(name);
        Wrong(key, ("one of " + choices).c_str());
        return false;
    }
    // A path to an object, resolved once the whole layout exists.
    void Path(const char* key, std::function<void(GameObject*)> assign) const {
        // Only queues the link; the field's own key is added to the place so that a failed link
        // can be found. As assign runs much later, callers capture a Ref to their component and
        // test it before writing.
        std::string path;
        if (String(key, path)) reader.pending.push_back({path, where + "/" + key, std::move(assign)});
    }
};

// =========================================================================================================
// Components
// =========================================================================================================

void ReadWidget(UIWidget& widget, const Field& f) {
    f.Integer("depth", widget.depth, -100000, 100000);
    f.ColorValue("color", widget.color);
    // Read after "color", so that "alpha" wins over an alpha given there: "#FFFFFF80" with an
    // "alpha" of 1 ends opaque. Without the field, the colour's alpha stands.
    float alpha = widget.color.a;
    if (f.Number("alpha", alpha)) widget.color.a = std::clamp(alpha, 0.0f, 1.0f);
    f.Enum<UIPivot>("pivot", widget.pivot,
                    {{"TopLeft", UIPivot::TopLeft},
                     {"Top", UIPivot::Top},
                     {"TopRight", UIPivot::TopRight},
                     {"Left", UIPivot::Left},
                     {"Center", UIPivot::Center},
                     {"Right", UIPivot::Right},
                     {"BottomLeft", UIPivot::BottomLeft},
                     {"Bottom", UIPivot::Bottom},
                     {"BottomRight", UIPivot::BottomRight}});
    f.Number("width", widget.width);
    f.Number("height", widget.height);

    // Anchors come in three forms: the word "stretch", four insets, or an object that names single
    // sides. Without the key, the widget's anchors are left untouched.
    const Json* anchors = f.Find("anchors");
    if (!anchors) return;
    if (anchors->is_string() && anchors->get<std::string>() == "stretch") {
        widget.AnchorToParent(0.0f, 0.0f, 0.0f, 0.0f);
        return;
    }
    float insets[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    if (anchors->is_array()) {
        // The list is handed on in the order left, bottom, right, top. Floats has already warned
        // if it is malformed, so the return below needs no message.
        if (f.Floats("anchors", insets, 4, 4))
            widget.AnchorToParent(insets[0], insets[1], insets[2], insets[3]);
        return;
    }
    if (!anchors->is_object()) {
        // A string other than "stretch" is reported here as well.
        f.Wrong("anchors", "\"stretch\", [left, bottom, right, top] or an object of sides");
        return;
    }
    const std::string anchorsWhere = f.where + "/anchors";
    // The side's target is filled in after the whole tree has been read, so the callback holds a
    // Ref and checks that the widget is still there.
    Ref<UIWidget> handle(&widget);
    // Ties each key to its member of UIWidget and to the relative value used when the file gives
    // none: 0 for left and bottom, 1 for right and top.
    const struct {
        const char* name;
        UIAnchorSide UIWidget::*side;
        float relative;
    } sides[] = {{"left", &UIWidget::leftAnchor, 0.0f},
                 {"bottom", &UIWidget::bottomAnchor, 0.0f},
                 {"right", &UIWidget::rightAnchor, 1.0f},
                 {"top", &UIWidget::topAnchor, 1.0f}};
    for (const auto& entry : sides) {
        // Tests with contains first, because operator[] on a const JSON object must not be given a
        // missing key.
        const Json* side = anchors->contains(entry.name) ? &(*anchors)[entry.name] : nullptr;
        if (!side) continue;
        const std::string sideWhere = anchorsWhere + "/" + entry.name;
        if (!side->is_object()) {
            f.reader.Warn(sideWhere,
                          "an anchor side should be {\"target\", \"relative\", \"absolute\"}, ignored");
            continue;
        }
        const Field s{*side, f.reader, sideWhere};
        UIAnchorSide& anchor = widget.*entry.side;
        // Naming a side is enough to enable it: an empty object for "right" gives relative 1 and
        // absolute 0. The side stays enabled even if its target is not found later.
        anchor.enabled = true;
        anchor.relative = entry.relative;
        anchor.absolute = 0.0f;
        s.Number("relative", anchor.relative);
        s.Number("absolute", anchor.absolute);
        // Copied for the lambda, since the table and its loop variable are gone by the time the
        // link is resolved.
        auto member = entry.side;
        s.Path("target", [handle, member](GameObject* target) {
            if (handle) (handle.get()->*member).target = target;
        });
    }
}

void ReadTween(UITweener& tween, const Field& f) {
    f.Enum<UITweener::Method>("method", tween.method,
                              {{"Linear", UITweener::Method::Linear},
                               {"EaseIn", UITweener::Method::EaseIn},
                               {"EaseOut", UITweener::Method::EaseOut},
                               {"EaseInOut", UITweener::Method::EaseInOut},
                               {"BounceIn", UITweener::Method::BounceIn},
                               {"BounceOut", UITweener::Method::BounceOut}});
    f.Enum<UITweener::Style>("style", tween.style,
                             {{"Once", UITweener::Style::Once},
                              {"Loop", UITweener::Style::Loop},
                              {"PingPong", UITweener::Style::PingPong}});
    f.Number("duration", tween.duration);
    f.Number("delay", tween.delay);
    f.Boolean("ignoreTimeScale", tween.ignoreTimeScale);
    f.String("callWhenFinished", tween.callWhenFinished);
    Ref<UITweener> handle(&tween);
    f.Path("eventReceiver", [handle](GameObject* target) {
        if (handle) handle->eventReceiver = target;
    });
    bool playOnStart = true;
    f.Boolean("playOnStart", playOnStart);
    // Comes last, so that Play finds the method, style and times already read. Only the
    // eventReceiver is still open; Build fills it in before it wakes the tree.
    if (playOnStart)
        tween.Play(true);
    else
        tween.setEnabled(false);
}

// The member pointer chooses the Field reader that suits the value type, such as ColorValue for a
// colour. Vec3 takes a third argument and does not fit, so the scale and position tweens read
// their ends themselves.
template <typename T, typename V>
void ReadTweenValues(T& tween, const Field& f, bool (Field::*read)(const char*, V&) const) {
    (f.*read)("from", tween.from);
    (f.*read)("to", tween.to);
    // Has to follow "from" and "to", because ReadTween may start the tween.
    ReadTween(tween, f);
}

using ComponentReader = std::function<void(GameObject&, const Field&)>;

// Maps the "type" of an entry to the code that adds the component and reads its fields. The table
// is built at the first call and does not change afterwards; types added by the game are kept in
// GameComponentReaders. A field missing from the file leaves the component's own default in place.
const std::map<std::string, ComponentReader, std::less<>>& ComponentReaders() {
    static const std::map<std::string, ComponentReader, std::less<>> readers = {
        {"Panel",
         [](GameObject& o, const Field& f) {
             auto* panel = o.AddComponent<UIPanel>();
             // Clamped instead of refused: 1.5 becomes 1.
             if (f.Number("alpha", panel->alpha)) panel->alpha = std::clamp(panel->alpha, 0.0f, 1.0f);
             f.Integer("depth", panel->depth, -100000, 100000);
         }},
        {"Widget", [](GameObject& o, const Field& f) { ReadWidget(*o.AddComponent<UIWidget>(), f); }},
        {"Sprite",
         [](GameObject& o, const Field& f) {
             auto* sprite = o.AddComponent<UISprite>();
             ReadWidget(*sprite, f);
             // An unknown name is kept and only warned about, so the component exists with its
             // other settings.
             if (f.String("sprite", sprite->spriteName) && !sprite->sprite())
                 f.reader.Warn(f.where, "no sprite \"" + sprite->spriteName + "\" in the atlas");
             f.Enum<UISprite::Type>("spriteType", sprite->type,
                                    {{"Simple", UISprite::Type::Simple},
                                     {"Sliced", UISprite::Type::Sliced},
                                     {"Filled", UISprite::Type::Filled}});
             if (f.Number("fillAmount", sprite->fillAmount))
                 sprite->fillAmount = std::clamp(sprite->fillAmount, 0.0f, 1.0f);
             f.Enum<UISprite::FillDirection>("fillDirection", sprite->fillDirection,
                                             {{"Horizontal", UISprite::FillDirection::Horizontal},
                                              {"Vertical", UISprite::FillDirection::Vertical}});
             f.Boolean("invertFill", sprite->invertFill);
             // Runs after the name, type and size have been read, so whatever MakePixelPerfect
             // sets takes the place of those fields. An explicit false does nothing.
             bool pixelPerfect = false;
             if (f.Boolean("pixelPerfect", pixelPerfect) && pixelPerfect) sprite->MakePixelPerfect();
         }},
        {"Label",
         [](GameObject& o, const Field& f) {
             auto* label = o.AddComponent<UILabel>();
             ReadWidget(*label, f);
             f.String("text", label->text);
             // A size of 0 is out of range, so it is warned about and the label keeps its default
             // of 24.
             f.Integer("fontSize", label->fontSize, 1, 512);
             f.Enum<UILabel::Alignment>("alignment", label->alignment,
                                        {{"Left", UILabel::Alignment::Left},
                                         {"Center", UILabel::Alignment::Center},
                                         {"Right", UILabel::Alignment::Right}});
             f.Enum<UILabel::Effect>("effect", label->effect,
                                     {{"None", UILabel::Effect::None},
                                      {"Shadow", UILabel::Effect::Shadow},
                                      {"Outline", UILabel::Effect::Outline}});
             f.ColorValue("effectColor", label->effectColor);
             f.Vec2("effectDistance", label->effectDistance);
             f.Number("spacingY", label->spacingY);
             f.Boolean("wrap", label->wrap);
             f.Boolean("resizeFreely", label->resizeFreely);
             std::string key;
             // A label can carry its key directly or in a "Localize" entry beside it. Both readers
             // reuse a UILocalize already on the object, so the two together give one component,
             // and the key read last wins.
             if (f.String("key", key)) {
                 auto* localize = o.GetComponent<UILocalize>();
                 if (!localize) localize = o.AddComponent<UILocalize>();
                 localize->setKey(key);
             }
         }},
        {"Texture",
         [](GameObject& o, const Field& f) {
             auto* texture = o.AddComponent<UITexture>();
             ReadWidget(*texture, f);
             std::string path;
             if (f.String("texture", path)) {
                 const auto file = Resources::ResolvePath(path);
                 // A path that does not resolve and a file that yields no image both leave the
                 // texture null and share the warning below. The component itself stays.
                 texture->texture = file ? Texture2D::LoadForDrawing(*file) : nullptr;
                 if (!texture->texture) f.reader.Warn(f.where, "no image " + path);
             }
             float uv[4] = {texture->uvRect.x, texture->uvRect.y, texture->uvRect.width,
                            texture->uvRect.height};
             if (f.Floats("uvRect", uv, 4, 4)) texture->uvRect = Rect(uv[0], uv[1], uv[2], uv[3]);
         }},
        {"Collider",
         [](GameObject& o, const Field& f) {
             auto* collider = o.AddComponent<UIBoxCollider>();
             f.Boolean("autoFit", collider->autoFit);
             // Giving a centre or a size turns autoFit off, unless the file asks for it as well:
             // {"size": [80, 40]} ends with false, and adding "autoFit": true keeps it on. The
             // file's own "autoFit" must be read first for this to work.
             if (f.Vec2("center", collider->center))
                 collider->autoFit = f.Find("autoFit") && collider->autoFit;
             if (f.Vec2("size", collider->size)) collider->autoFit = f.Find("autoFit") && collider->autoFit;
         }},
        {"Button",
         [](GameObject& o, const Field& f) {
             auto* button = o.AddComponent<UIButton>();
             f.ColorValue("hover", button->hover);
             f.ColorValue("pressed", button->pressed);
             f.ColorValue("disabledColor", button->disabledColor);
             f.Number("duration", button->duration);
             // The link is resolved after this reader has returned, so the callback keeps a Ref
             // and checks it.
             Ref<UIButton> handle(button);
             f.Path("tweenTarget", [handle](GameObject* target) {
                 if (handle) handle->tweenTarget = target;
             });
             bool enabled = true;
             // Only a false calls for work, and it waits in afterLinks, which Build runs once
             // tweenTarget is set. Disabling the button here would come before that link exists.
             if (f.Boolean("enabled", enabled) && !enabled)
                 f.reader.afterLinks.push_back([handle] {
                     if (handle) handle->setIsEnabled(false);
                 });
         }},
        {"ButtonScale",
         [](GameObject& o, const Field& f) {
             auto* scale = o.AddComponent<UIButtonScale>();
             // Uniform reading lets a single number stand for all axes: 1.1 becomes 1.1, 1.1, 1.1.
             f.Vec3("hover", scale->hover, true);
             f.Vec3("pressed", scale->pressed, true);
             f.Number("duration", scale->duration);
             Ref<UIButtonScale> handle(scale);
             f.Path("tweenTarget", [handle](GameObject* target) {
                 // The target needs no null check, since Build calls this only with an object it
                 // has found.
                 if (handle) handle->tweenTarget = target->transform();
             });
         }},
        {"ButtonMessage",
         [](GameObject& o, const Field& f) {
             auto* message = o.AddComponent<UIButtonMessage>();
             f.String("function", message->functionName);
             f.Enum<UIButtonMessage::Trigger>("trigger", message->trigger,
                                              {{"OnClick", UIButtonMessage::Trigger::OnClick},
                                               {"OnMouseOver", UIButtonMessage::Trigger::OnMouseOver},
                                               {"OnMouseOut", UIButtonMessage::Trigger::OnMouseOut},
                                               {"OnPress", UIButtonMessage::Trigger::OnPress},
                                               {"OnRelease", UIButtonMessage::Trigger::OnRelease},
                                               {"OnDoubleClick", UIButtonMessage::Trigger::OnDoubleClick}});
             f.Boolean("includeChildren", message->includeChildren);
             Ref<UIButtonMessage> handle(message);
             f.Path("target", [handle](GameObject* target) {
                 if (handle) handle->target = target;
             });
         }},
        {"KeyNavigation",
         [](GameObject& o, const Field& f) {
             auto* navigation = o.AddComponent<UIKeyNavigation>();
             f.Boolean("startsSelected", navigation->startsSelected);
             f.Enum<UIKeyNavigation::Constraint>("constraint", navigation->constraint,
                                                 {{"None", UIKeyNavigation::Constraint::None},
                                                  {"Vertical", UIKeyNavigation::Constraint::Vertical},
                                                  {"Horizontal", UIKeyNavigation::Constraint::Horizontal},
                                                  {"Explicit", UIKeyNavigation::Constraint::Explicit}});
             Ref<UIKeyNavigation> handle(navigation);
             // Queues one link for each side that the file names. The pointer to member is copied
             // into m, because the loop's own variables no longer exist when the link is resolved.
             for (auto [key, member] :
                  {std::pair{"onUp", &UIKeyNavigation::onUp}, std::pair{"onDown", &UIKeyNavigation::onDown},
                   std::pair{"onLeft", &UIKeyNavigation::onLeft},
                   std::pair{"onRight", &UIKeyNavigation::onRight}})
                 f.Path(key, [handle, m = member](GameObject* target) {
                     if (handle) handle.get()->*m = target;
                 });
         }},
        {"Localize",
         [](GameObject& o, const Field& f) {
             // A label's "key" may already have added this component, so it is looked up before a
             // new one is made.
             auto* localize = o.GetComponent<UILocalize>();
             if (!localize) localize = o.AddComponent<UILocalize>();
             std::string key;
             if (f.String("key", key)) localize->setKey(key);
         }},
        {"TweenColor",
         [](GameObject& o, const Field& f) {
             ReadTweenValues<TweenColor, Color>(*o.AddComponent<TweenColor>(), f, &Field::ColorValue);
         }},
        {"TweenAlpha",
         [](GameObject& o, const Field& f) {
             ReadTweenValues<TweenAlpha, float>(*o.AddComponent<TweenAlpha>(), f, &Field::Number);
         }},
        {"TweenScale",
         [](GameObject& o, const Field& f) {
             // Both ends take a single number for all axes, and both are read before ReadTween,
             // which may start the tween.
             auto* tween = o.AddComponent<TweenScale>();
             f.Vec3("from", tween->from, true);
             f.Vec3("to", tween->to, true);
             ReadTween(*tween, f);
         }},
        {"TweenPosition",
         [](GameObject& o, const Field& f) {
             auto* tween = o.AddComponent<TweenPosition>();
             // Not uniform, so a lone number is refused: a position needs two or three parts. With
             // two, z keeps the tween's default.
             f.Vec3("from", tween->from, false);
             f.Vec3("to", tween->to, false);
             ReadTween(*tween, f);
         }},
        {"Root",
         [](GameObject& o, const Field& f) {
             auto* root = o.AddComponent<UIRoot>();
             // Values outside the limits are refused, not clamped, so a height of 8 leaves the
             // root's default.
             f.Integer("manualHeight", root->manualHeight, 16, 8192);
             f.Integer("minimumWidth", root->minimumWidth, 0, 16384);
             f.Integer("drawOrder", root->drawOrder, -100000, 100000);
         }},
        {"TouchStick",
         [](GameObject& o, const Field& f) {
             auto* stick = o.AddComponent<UITouchStick>();
             f.String("horizontalAxis", stick->horizontalAxis);
             f.String("verticalAxis", stick->verticalAxis);
             // Beyond the general check that it is a usable number, no range is applied to these
             // fields.
             f.Number("captureScale", stick->captureScale);
             f.Number("deadZone", stick->deadZone);
         }},
        {"TouchButton",
         [](GameObject& o, const Field& f) {
             auto* button = o.AddComponent<UITouchButton>();
             f.String("button", button->buttonName);
             f.String("axis", button->axisName);
             f.Number("pressedAxisValue", button->pressedAxisValue);
             f.Number("releasedAxisValue", button->releasedAxisValue);
             f.Number("captureScale", button->captureScale);
         }},
        {"TiltControl",
         [](GameObject& o, const Field& f) {
             auto* tilt = o.AddComponent<UITiltControl>();
             f.String("axis", tilt->axisName);
             f.Number("sensitivity", tilt->sensitivity);
             f.Number("deadZone", tilt->deadZone);
         }},
        {"EventCamera",
         [](GameObject& o, const Field& f) {
             auto* camera = o.AddComponent<UICamera>();
             f.Boolean("useMouse", camera->useMouse);
             f.Boolean("useKeyboard", camera->useKeyboard);
             f.Boolean("useController", camera->useController);
             f.Boolean("submitClicks", camera->submitClicks);
         }},
    };
    return readers;
}

// =========================================================================================================
// Objects
// =========================================================================================================

std::map<std::string, UILayout::ComponentReader>& GameComponentReaders() {
    // Created at the first call, so RegisterComponent also works from static initialisers that run
    // before main. It stays separate from the built-in table, which is constant.
    static std::map<std::string, UILayout::ComponentReader> readers;
    return readers;
}

// Copies a JSON value, with all it contains, into the type that registered readers receive, so
// they need not know the JSON library.
ExtrasValue ToExtras(const Json& json) {
    if (json.is_boolean()) return ExtrasValue::Bool(json.get<bool>());
    // Whole numbers become double as well, so those beyond 2^53 may lose their last digits.
    if (json.is_number()) return ExtrasValue::Number(json.get<double>());
    if (json.is_string()) return ExtrasValue::String(json.get<std::string>());
    if (json.is_array()) {
        std::vector<ExtrasValue> items;
        for (const Json& item : json)
            items.push_back(ToExtras(item));
        return ExtrasValue::Array(std::move(items));
    }
    if (json.is_object()) {
        std::vector<std::pair<std::string, ExtrasValue>> members;
        // The library keeps object members sorted by key, so they arrive in that order and not in
        // the file's.
        for (const auto& [key, value] : json.items())
            members.emplace_back(key, ToExtras(value));
        return ExtrasValue::Object(std::move(members));
    }
    // A JSON null ends here and becomes a default ExtrasValue.
    return {};
}

// Adds the components in the order of the list. A bad entry costs only itself: it is warned about
// under its index and the loop goes on.
void ReadComponents(GameObject& object, const Json& list, Reader& reader, const std::string& where) {
    if (!list.is_array()) {
        reader.Warn(where, "\"components\" should be a list, ignored");
        return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string at = where + "/" + std::to_string(i);
        const Json& entry = list[i];
        // The order of the tests matters: "type" may be looked up only in an object that is known
        // to contain it.
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
            reader.Warn(at, "a component should be an object with a \"type\", skipped");
            continue;
        }
        const std::string type = entry["type"].get<std::string>();
        const auto& readers = ComponentReaders();
        auto found = readers.find(type);
        // Game readers are asked only when no built-in type has the name, so a registered type
        // called "Label" is never reached. They get the whole entry, "type" included.
        if (found == readers.end() && GameComponentReaders().count(type)) {
            GameComponentReaders().at(type)(object, ToExtras(entry));
            continue;
        }
        if (found == readers.end()) {
            reader.Warn(at, "unknown component type \"" + type + "\", skipped");
            continue;
        }
        // The Field lives only for this call, so a component reader must not hold on to it.
        found->second(object, Field{entry, reader, at});
    }
}

// Creates one object, then its components, then its children by calling itself, so a parent is
// complete except for its links before any child exists. The place grows on the way down, giving
// warnings such as /children/0/components/1.
GameObject* ReadObject(const Json& json, Transform* parent, Reader& reader, const std::string& where,
                       int depth) {
    const Field f{json, reader, where};
    std::string name = "GameObject";
    f.String("name", name);
    GameObject* object = GameObject::Create(name);
    if (parent) object->transform()->SetParent(parent, false);
    if (!reader.top) {
        // The tree stays asleep until it is complete, so every component wakes with its settings and links.
        reader.top = object;
        object->SetActive(false);
    } else {
        // Only objects below the top are put to sleep here. The top's own "active" is left for
        // Build, which reads it when the tree is finished.
        bool active = true;
        if (f.Boolean("active", active) && !active) object->SetActive(false);
    }
    // A child starts on its parent's layer. The "layer" field below can change that, and as
    // children are read later, they in turn take over the changed layer.
    if (parent) object->setLayer(parent->gameObject()->layer());

    // The starting value fills in what a short list leaves out: a position of [10, 20] gets z 0,
    // and a scale of [2, 3] gets z 1.
    Vector3 position = Vector3::zero();
    if (f.Vec3("position", position, false)) object->transform()->setLocalPosition(position);
    Vector3 scale = Vector3::one();
    if (f.Vec3("scale", scale, true)) object->transform()->setLocalScale(scale);
    float rotation = 0.0f;
    // The single number turns the object about the z axis, in the plane of the interface.
    if (f.Number("rotation", rotation)) object->transform()->setLocalEulerAngles({0.0f, 0.0f, rotation});
    int layer = object->layer();
    if (f.Integer("layer", layer, 0, 31)) object->setLayer(layer);
    std::string tag;
    if (f.String("tag", tag)) object->setTag(tag);

    if (const Json* components = f.Find("components"))
        ReadComponents(*object, *components, reader, where + "/components");

    if (const Json* children = f.Find("children")) {
        if (!children->is_array()) {
            reader.Warn(where, "\"children\" should be a list, ignored");
        } else if (depth + 1 >= kMaxDepth) {
            // The top has depth 0, so with a limit of 48 the deepest object kept is at depth 47.
            // That object stays, with its components, and only its children are dropped.
            reader.Warn(where,
                        "nested deeper than " + std::to_string(kMaxDepth) + " objects, children skipped");
        } else {
            for (std::size_t i = 0; i < children->size(); ++i) {
                const std::string at = where + "/children/" + std::to_string(i);
                if (!(*children)[i].is_object()) {
                    reader.Warn(at, "a child should be an object, skipped");
                    continue;
                }
                // The result is not needed, because the call has already attached the child to
                // this object.
                ReadObject((*children)[i], object->transform(), reader, at, depth + 1);
            }
        }
    }
    return object;
}

// Takes "." as the top itself, then looks below the top, and only then searches by
// GameObject::Find. The order lets a layout find its own objects before others of the same name,
// while still reaching objects outside it.
GameObject* ResolvePath(const Reader& reader, const std::string& path) {
    if (path == ".") return reader.top;
    if (Transform* inside = reader.top->transform()->Find(path)) return inside->gameObject();
    return GameObject::Find(path);
}

} // namespace

// The name "menu" reads ui/menu.json, and that path also marks the warnings. Returns null if the
// file cannot be read or is not a JSON object, so callers have to check.
GameObject* UILayout::Load(std::string_view name, Transform* parent) {
    const std::string path = "ui/" + std::string(name) + ".json";
    const std::optional<std::string> text = Resources::LoadText(path);
    if (!text) {
        Log::Error("UILayout: no layout " + path);
        return nullptr;
    }
    return Build(*text, parent, path);
}

void UILayout::RegisterComponent(std::string type, ComponentReader reader) {
    // Registering a type again replaces its earlier reader, from the next component of that type
    // onwards.
    GameComponentReaders()[std::move(type)] = std::move(reader);
}

// Works in a fixed order: parse, read the whole tree while it sleeps, resolve the links, run the
// settings that wait for them, and wake the top last. Waking it sooner would start components
// whose links are still empty. Text that is not a JSON object gives null; a bad field inside costs
// only a warning.
GameObject* UILayout::Build(std::string_view text, Transform* parent, std::string_view source) {
    // With exceptions turned off by the last argument, broken text comes back as a discarded
    // value, which the next line tests.
    const Json document = Json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        Log::Error("UILayout: " + std::string(source) + " is not a layout (a JSON object), nothing loaded");
        return nullptr;
    }
    Reader reader;
    reader.source = std::string(source);
    GameObject* top = ReadObject(document, parent, reader, "", 0);
    // By now every object of the layout exists, so a link may point forward, backward or up the
    // tree. One that finds nothing leaves the member as the component had it.
    for (const Reader::Pending& link : reader.pending) {
        if (GameObject* target = ResolvePath(reader, link.path))
            link.assign(target);
        else
            reader.Warn(link.where, "no object \"" + link.path + "\", left empty");
    }
    // Runs after the links and before waking, so a button disabled in the file is set up with its
    // target known and is never awake in between.
    for (const auto& settle : reader.afterLinks)
        settle();
    bool active = true;
    const std::string topWhere;
    const Field topFields{document, reader, topWhere};
    topFields.Boolean("active", active);
    // With "active" false, the finished tree is returned asleep, and the caller can wake it later
    // with SetActive.
    if (active) top->SetActive(true);
    return top;
}

} // namespace engine
