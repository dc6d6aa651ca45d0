/*
 * Keeps the last camera request and the field of view in file-wide variables for later readers.
 */
#include "battle/standins/BattleView.h"

namespace Battle {

namespace {
CameraRequest Current = OverviewCameraRequest;
float FieldOfView = 0.0f;
} // namespace

// The whole request is replaced; its frame count starts no movement.
void StartCameraTween(const CameraRequest& request) { Current = request; }

const CameraRequest& CurrentCameraRequest() { return Current; }

void SetCameraFieldOfView(float degrees) { FieldOfView = degrees; }

float CameraFieldOfView() { return FieldOfView; }

} // namespace Battle
