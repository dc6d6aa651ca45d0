// Reading and moving the model objects of the battle slots and of thrown objects: their position
// and velocity live in the object's model coordinate and the object itself. A slot without a 3D
// model object (the null presentation before its models are made) has neither.
#pragma once

#include <array>
#include <memory>

namespace QXFramework {
class S3DObject;
}

namespace Battle {

// The position (x, y, z, w) of the object's model, null without a model.
std::array<float, 4>* ObjectPosition(const std::shared_ptr<QXFramework::S3DObject>& object);
// The slot's model object and its position (null when the slot has none).
std::shared_ptr<QXFramework::S3DObject> SlotObject(int slot);
std::array<float, 4>* SlotPosition(int slot);
// The slot's base height in world units (20.12 fixed point / 4096).
float SlotGround(int slot);
// The slot's height size class value (100-700).
int SlotHeightSize(int slot);

} // namespace Battle
