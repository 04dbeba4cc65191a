// KC_CAMERA: a free 3D camera (eye, look, up and right axes) whose view
// matrix replaces the renderer's screen view while it is the active camera.
// A new camera sits where the screen camera does, so it shows the same
// picture until it is moved or turned. Depends on the core vector and matrix
// types and the GPU device it writes its view to. It sets no projection: the
// renderer's 45-degree screen projection stays in force.
#pragma once

#include "engine/core/matrix.h"
#include "engine/core/vector.h"

namespace KIX {

class KC_GPU_DEVICE;

class KC_CAMERA
{
public:
    // The place of the renderer's screen camera for a width x height screen.
    KC_CAMERA(KC_GPU_DEVICE* device, float width, float height);

    // Re-orthonormalises the axes, rebuilds the view and writes it to the device.
    void update();

    void set_x(float x);
    void set_y(float y);
    void set_z(float z);
    void set_position(float x, float y, float z);
    KS_VECTOR3 get_right() const { return right; }
    KS_VECTOR3 get_up() const { return up; }
    KS_VECTOR3 get_look() const { return look; }

    // Adds to the stored angles and turns: yaw about up, pitch about right,
    // roll about look, each about the axis as it points at that moment.
    void rotate(float yaw, float pitch, float roll);
    // Store the angle and turn by it from the current orientation.
    void set_pitch(float angle);
    void set_yaw(float angle);
    void set_roll(float angle);
    // Records the angles and puts the default axes back; it turns nothing, the
    // turning setters and rotate do.
    void set_angles(float yaw, float pitch, float roll);
    void move(float forward, float sideways, float upwards);

    float pitch = 0.0f, yaw = 0.0f, roll = 0.0f;
    KS_VECTOR3 position;
    KC_GPU_DEVICE* device = nullptr;
    KS_MATRIX4 view;
    KS_VECTOR3 eye;
    KS_VECTOR3 look{0.0f, 0.0f, 1.0f};
    KS_VECTOR3 up{0.0f, 1.0f, 0.0f};
    KS_VECTOR3 right{1.0f, 0.0f, 0.0f};

private:
    void turn_yaw(float angle);
    void turn_pitch(float angle);
    void turn_roll(float angle);
};

}  // namespace KIX
