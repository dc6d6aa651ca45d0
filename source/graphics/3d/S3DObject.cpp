/*
 * Draws one model instance per pass, moving it and watching its animation on the way.
 * DrawIfVisible is the gate: a hidden object only updates, while a visible one goes through Draw,
 * either straight to DrawModel or, with a blend kind or opacity set, to DrawComposited, which
 * wraps DrawModel. Update puts the world position into the model's root coordinate for the length
 * of the draw, so RestoreLocal has to follow before the next pass. Overrides written into the
 * model data are likewise taken back after the draw. A false result means the animation has ended.
 */
#include "graphics/3d/S3DObject.h"

#include "framework/script/DrawLayer.h"
#include "framework/script/Main.h"
#include "graphics/3d/AnimeModel.h"
#include "graphics/3d/ModelPass.h"
#include "graphics/3d/SPR3DObject.h"
#include "graphics_core/draw/CoverRecord.h"
#include "graphics_core/draw/Draw.h"
#include "kernel/graphics/Graphics.h"

#include <cmath>
#include <stdexcept>
#include <vector>

namespace QXFramework {
namespace S3DObjectLocal {

// One bit of an object's hide word is borrowed for objectFilter, so setting and clearing it leaves
// the other hide bits as they were.
constexpr std::uint32_t kHiddenPart = 0x40000000u;

// The off-screen colour target of composited model draws, made on first use.
Kernel::TextureHandle* CompositeTarget() {
    static Kernel::TextureHandle* target = nullptr;
    static std::uint64_t owner = 0;
    // The handle belongs to one device: a changed serial makes a new target, and serial 0 gives
    // null. A null target is tried again at the next call.
    if (target == nullptr || owner != Kernel::Graphics::DeviceSerial()) {
        owner = Kernel::Graphics::DeviceSerial();
        target = owner ? Kernel::Graphics::CreateScreenRenderTarget(Kernel::FormatFlag::Rgba8) : nullptr;
    }
    return target;
}

} // namespace S3DObjectLocal

std::function<void(const S3DObject::Vector&)> S3DObject::BattleLights;

std::shared_ptr<S3DObject> S3DObject::Create(std::shared_ptr<QX3D::Model> model) {
    return CreateObject<S3DObject>(std::move(model));
}

S3DObject::S3DObject(std::shared_ptr<QX3D::Model> model)
    : parent(IdentityMatrix()), world(std::make_shared<Kernel::CMatrix>(Kernel::CMatrix::Identity())),
      m_model(std::move(model)) {}

// The matrix is shared, not copied: changes made to it later move this object at its next Update.
// Null falls back to the common identity, so Update can dereference parent without a check.
void S3DObject::AssignSharedOrDefault(std::shared_ptr<Kernel::CMatrix> matrix) {
    parent = matrix ? std::move(matrix) : IdentityMatrix();
}

// Direction (0, 3, 4) returns 5 and is stored as (0, 0.6, 0.8); its fourth component is left
// alone.
float S3DObject::SetLight(std::uint32_t index, const Vector& direction, const Vector& c) {
    Light& light = lights.at(index);
    light.direction = direction;
    light.colour = c;
    const float length =
        std::sqrt(direction[0] * direction[0] + direction[1] * direction[1] + direction[2] * direction[2]);
    // A zero direction stays zero rather than turning into NaNs.
    if (length != 0.0f)
        for (std::size_t i = 0; i < 3; ++i)
            light.direction[i] /= length;
    return length;
}

// Replaces the whole word, so a caller changing one bit has to start from GetAttr. Visibility and
// composition order are derived here and do not follow a direct write to attributes.
void S3DObject::SetAttr(std::uint32_t word) {
    attributes = word;
    SetVisible((word & kVisible) ? 1 : 0);
    m_model->compositionOrder = (word & kAltOrder) ? 1 : 0;
}

void S3DObject::SetAnimeMode(std::uint32_t mode) {
    animeMode = mode;
    if (auto* anime = dynamic_cast<QX3D::AnimeModel*>(m_model.get()))
        anime->paused = (mode & kPaused) ? 1 : 0;
}

void S3DObject::SetBlendHalf() {
    blend = 1;
    alpha = 0.5f;
    // A see-through model leaves the shared outline layer and composes its own pass.
    m_model->ownPass = 0;
}

std::optional<std::array<float, 3>> S3DObject::GetWorldPosition() const {
    return std::array<float, 3>{world->m[3][0], world->m[3][1], world->m[3][2]};
}

bool S3DObject::IsSharedOutlineCandidate() const {
    return m_model->ownPass == 1 && m_model->data && m_model->data->outline;
}

// Advances by the velocities, places the model under its parent and steps it. The caller gets the
// local position back and must hand it to RestoreLocal once drawing is done.
S3DObject::UpdateResult S3DObject::Update() {
    QX3D::Coordinate& root = m_model->coordinate[0];
    for (std::size_t i = 0; i < 3; ++i) {
        root.position[i] += velocity[i];
        root.rotation[i] += angularVelocity[i];
    }
    root.position[3] = 1.0f;
    root.rotation[3] = 1.0f;
    const Vector local = root.position;
    Kernel::CMatrix translate = Kernel::CMatrix::Identity();
    translate.m[3][0] = local[0], translate.m[3][1] = local[1], translate.m[3][2] = local[2];
    *world = QX3D::Multiply(translate, *parent);
    // Only the position passes through the parent; the root's rotation stays its own. With local x
    // 1 and a parent shifted by 10, the root holds 11 for this draw.
    root.position = {world->m[3][0], world->m[3][1], world->m[3][2], 1.0f};
    m_model->matrixDirty = 1;
    m_model->Update();
    if (auto* anime = dynamic_cast<QX3D::AnimeModel*>(m_model.get())) {
        // The pause bit keeps an end from being handled twice. Mode 0x2 ends the object, 0x6 holds
        // the last pose and becomes 0x7, and 0x4 alone does nothing because the end is not
        // watched.
        if (!(animeMode & kPaused) && anime->stopped && (animeMode & kWatchEnd)) {
            if (animeMode & kFreezeAtEnd) {
                animeMode |= kPaused;
                anime->paused = 1;
            } else {
                // The end is told through bit 0 as with a held end, for those that wait on it.
                animeMode |= kPaused;
                RestoreLocal(local);
                attributes = 0;
                return {true, local};
            }
        }
    }
    return {false, local};
}

// Without this the next Update would apply the parent to an already placed position: local 1 under
// a shift of 10 would go 11, 21, 31 instead of staying at 11.
void S3DObject::RestoreLocal(const Vector& local) {
    m_model->coordinate[0].position = local;
    m_model->matrixDirty = 1;
}

bool S3DObject::DrawIfVisible() {
    if ((attributes & kVisible) && hideCounter == 0) return Draw();
    // A hidden object still moves and plays, so it reappears where it would have been and can end
    // while unseen.
    const UpdateResult r = Update();
    RestoreLocal(r.local);
    m_model->Draw(true);
    return !r.ended;
}

bool S3DObject::Draw() {
    if (blend == -1 && alpha == 1.0f) return DrawModel();
    return DrawComposited();
}

bool S3DObject::DrawModel() {
    using Kernel::Graphics::SetRenderState;
    const UpdateResult r = Update();
    // Nothing has been changed in the renderer yet and Update has already restored the local
    // position, so leaving here needs no cleanup.
    if (r.ended) return false;

    std::array<float, 4> savedAmbient{}, savedDirection{}, savedColour{};
    if (attributes & kAmbient) {
        savedAmbient = ::Draw::GetAmbient();
        ::Draw::SetAmbient(ambient[0], ambient[1], ambient[2]);
    }
    // Lights are stored with the opposite sign to the one handed to the renderer. The saved
    // direction of light 0 is already in the renderer's sign and goes back without negation.
    const auto setLight = [](std::uint32_t n, const Light& light) {
        const float direction[3] = {-light.direction[0], -light.direction[1], -light.direction[2]};
        const float c[3] = {light.colour[0], light.colour[1], light.colour[2]};
        ::Draw::SetLight(n, direction, c);
    };
    if (attributes & kLight0) {
        savedDirection = ::Draw::GetLightDirection(0);
        savedColour = ::Draw::GetLightColor(0);
        setLight(0, lights[0]);
    }
    // The battle's lights take precedence over the object's own lights 1 and 2 when both bits are
    // set.
    if (attributes & kBattleLights) {
        if (BattleLights) BattleLights({world->m[3][0], world->m[3][1], world->m[3][2], 1.0f});
    } else if (attributes & kLights12) {
        setLight(1, lights[1]);
        setLight(2, lights[2]);
    }
    if (!(depthFlags & 1)) SetRenderState(5, 0);
    if (!(depthFlags & 2)) SetRenderState(6, 0);
    ::Draw::SetModulateColor(colour[0], colour[1], colour[2], colour[3]);
    if (blockA[2] > 0)
        ::Draw::SetColorBlocks(blockA[0], blockA[1], blockA[2], blockA[3], blockB[0], blockB[1]);

    QX3D::ModelData* data = m_model->data.get();
    std::vector<Primitive::Mode> saved;
    const auto visited = [&](std::size_t object) {
        return objectFilter < 0 || object == static_cast<std::size_t>(objectFilter);
    };
    // The model data is held by shared pointer, so an override would show in any other model using
    // it. The old modes are kept in visiting order, which the restore below relies on.
    if (data && overrides != 0) {
        data->ForEachPrimitive([&](QX3D::ModelData::Primitive& p, std::size_t object) {
            if (!visited(object)) return;
            saved.push_back({p.culling, p.blend});
            if (overrides & 1) p.culling = static_cast<std::uint8_t>(cullOverride & 0xFF);
            if (overrides & 2) p.blend = blendOverride;
        });
    }
    // A filter of 2 leaves only object 2 unmasked; a negative filter skips the masking altogether.
    if (data && objectFilter >= 0)
        for (std::size_t o = 0; o < data->objects.size(); ++o) {
            if (visited(o))
                data->objects[o].hide &= ~S3DObjectLocal::kHiddenPart;
            else
                data->objects[o].hide |= S3DObjectLocal::kHiddenPart;
        }

    m_model->Draw(false);
    // The second draw shifts the root, which already holds the world position, so the offset runs
    // along world axes. RestoreLocal later drops it.
    if (attributes & kCopy) {
        QX3D::Coordinate& root = m_model->coordinate[0];
        for (std::size_t i = 0; i < 3; ++i)
            root.position[i] += copyOffset[i];
        m_model->matrixDirty = 1;
        if (auto* anime = dynamic_cast<QX3D::AnimeModel*>(m_model.get())) {
            const std::uint8_t paused = anime->paused;
            // The pose has to be rebuilt at the new place, but the animation must not advance
            // twice in one pass.
            anime->paused = 1;
            anime->Update();
            anime->paused = paused;
        }
        m_model->Draw(false);
    }

    if (data && objectFilter >= 0)
        for (auto& object : data->objects)
            object.hide &= ~S3DObjectLocal::kHiddenPart;
    if (data && overrides != 0) {
        // Walks the primitives with the same filter as the save, so entry k belongs to the same
        // primitive again.
        std::size_t k = 0;
        data->ForEachPrimitive([&](QX3D::ModelData::Primitive& p, std::size_t object) {
            if (!visited(object) || k >= saved.size()) return;
            p.culling = saved[k].culling;
            p.blend = saved[k].blend;
            ++k;
        });
    }

    ::Draw::SetColorBlocks(0, 0, 0, 0, 0, 0);
    ::Draw::SetModulateColor(1, 1, 1, 1);
    // Depth test and write return to fixed defaults, not to the values found on entry.
    SetRenderState(5, 1, 5);
    SetRenderState(6, 1);
    if (attributes & kAmbient) ::Draw::SetAmbient(savedAmbient[0], savedAmbient[1], savedAmbient[2]);
    if (attributes & kLight0) {
        const float d[3] = {savedDirection[0], savedDirection[1], savedDirection[2]};
        const float c[3] = {savedColour[0], savedColour[1], savedColour[2]};
        ::Draw::SetLight(0, d, c);
    }
    if (attributes & kLights12) {
        const float zero[3] = {0, 0, 0};
        ::Draw::SetLight(1, zero, zero);
        ::Draw::SetLight(2, zero, zero);
    }
    // With the depth cleared, whatever is drawn next cannot be hidden behind this model.
    if (depthFlags & 4) Kernel::Graphics::Clear(Kernel::Graphics::ClearDepth, 0, 1.0f, 0);
    RestoreLocal(r.local);
    return true;
}

bool S3DObject::DrawComposited() {
    // The cast truncates: alpha 0.5 gives 127, so the word is 0x7FFFFFFF. The white colour part
    // leaves the picture's own colours unchanged.
    const std::uint32_t quadColour = (static_cast<std::uint32_t>(alpha * 255.0f) << 24) | 0xFFFFFFu;
    // The model reaches the screen through the composite, with its blend kind and opacity.
    const ::Draw::CoverRecord::Composite composite(blend, quadColour >> 24);
    if (QX3D::Model::OutlineSwitch() && m_model->data && m_model->data->outline) {
        // The model's own outline pass composes the picture with this object's blend kind and
        // opacity.
        const std::int32_t savedBlend = ::Draw::ResolveBlend;
        ::Draw::ResolveBlend = blend;
        ::Draw::ResolveColour = quadColour;
        const bool result = DrawModel();
        ::Draw::ResolveBlend = savedBlend;
        ::Draw::ResolveColour = 0xFFFFFFFFu;
        return result;
    }
    Kernel::TextureHandle* target = S3DObjectLocal::CompositeTarget();
    Kernel::TextureHandle* saved = Kernel::Graphics::GetRenderTarget(0);
    Kernel::Graphics::SetRenderTarget(0, target);
    ::Draw::ResetViewport();
    // The colour is cleared to zero, alpha included, so that nothing from an earlier composite
    // remains around the model.
    Kernel::Graphics::Clear(clearFlags | Kernel::Graphics::ClearColor, 0, 1.0f, 0);
    // The result is only returned at the end: even when the animation has just ended, the render
    // target and the 3D state must still be put back.
    const bool result = DrawModel();
    Kernel::Graphics::SetRenderTarget(0, saved);

    Utility::CSprite::SetDrawState(1, true);
    ::Draw::SetBlendMode(blend);
    DrawLayer& layer = GetDrawLayer();
    const bool was3D = layer.Is3D();
    // The quad is a 2D sprite, so an open 3D section is closed around it and reopened with Main's
    // current camera.
    if (was3D) layer.End3D();
    Utility::CSprite::Sprite_s quad;
    quad.texture = target;
    quad.colour = {quadColour, quadColour, quadColour, quadColour};
    Utility::CSprite::WriteQuad(quad, true);
    Kernel::Graphics::SetTexture(0, target, 2, 1, 4, 2);
    Utility::CSprite::DrawSpriteBuffer();
    if (was3D) {
        Main* main = GetMain();
        layer.Begin3D(main ? main->GetCurrentCamera() : nullptr);
    }
    return result;
}

} // namespace QXFramework
