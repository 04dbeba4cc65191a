// KC_CAMERA: axes, turns and the view matrix.
#include "engine/platform/camera.h"

#include <cmath>

#include "engine/platform/gpu/gpu_device.h"

namespace KIX {

namespace {

// Turns v about `axis` (copied: normalising it must not touch the camera).
void turn_about(KS_VECTOR3& v, KS_VECTOR3 axis, float angle)
{
    // Builds a rotation matrix about the axis and applies it to v in place.
    KS_MATRIX4 m;
    m.set_rotation_axis(angle, axis);
    m.rotate_vector(v);
}

}  // namespace

KC_CAMERA::KC_CAMERA(KC_GPU_DEVICE* d, float width, float height) : device(d)
{
    // The eye sits at the screen centre in x, with y negated, and far enough back that half the
    // screen height spans 22.5 degrees (tan of pi/8). Example: at 800 x 600, half_h is 300.5 and z
    // is about -300.5 / 0.4142, or -725.5.
    const float half_h = 0.5f * (height + 1.0f);
    eye.set(0.5f * (width + 1.0f), -half_h, -half_h / static_cast<float>(std::tan(3.14159265358979323846 / 8.0)));
    position = eye;
    update();
}

void KC_CAMERA::update()
{
    // Rebuilding right from up × look, and then up from look × right, keeps the three axes
    // orthonormal after repeated turns drift.
    look.normalize();
    right = up.cross(look);
    right.normalize();
    up = look.cross(right);
    up.normalize();
    float* m = view.m;
    m[0] = right.x;
    m[1] = up.x;
    m[2] = look.x;
    m[3] = 0.0f;
    m[4] = right.y;
    m[5] = up.y;
    m[6] = look.y;
    m[7] = 0.0f;
    m[8] = right.z;
    m[9] = up.z;
    m[10] = look.z;
    m[11] = 0.0f;
    // The axes fill the columns and the last row moves the eye to the origin, so each term is
    // minus the eye's distance along that axis.
    m[12] = -eye.dot(right);
    m[13] = -eye.dot(up);
    m[14] = -eye.dot(look);
    m[15] = 1.0f;
    // Without a device the view matrix is only stored.
    if (device != nullptr)
        device->set_transform(GPU_MATRIX::VIEW, view.m);
}

void KC_CAMERA::set_x(float x)
{
    eye.x = position.x = x;
    update();
}

void KC_CAMERA::set_y(float y)
{
    eye.y = position.y = y;
    update();
}

void KC_CAMERA::set_z(float z)
{
    eye.z = position.z = z;
    update();
}

void KC_CAMERA::set_position(float x, float y, float z)
{
    eye.set(x, y, z);
    position = eye;
    update();
}

// Turns change only the axes; callers run update afterwards, and rotate runs it once after all
// three turns.
void KC_CAMERA::turn_yaw(float angle) { turn_about(look, up, angle); }

void KC_CAMERA::turn_pitch(float angle)
{
    // Pitch turns look and up about right; right itself stays.
    turn_about(look, right, angle);
    turn_about(up, right, angle);
}

void KC_CAMERA::turn_roll(float angle)
{
    turn_about(right, look, angle);
    turn_about(up, look, angle);
}

void KC_CAMERA::rotate(float y, float p, float r)
{
    pitch += p;
    yaw += y;
    roll += r;
    turn_yaw(y);
    turn_pitch(p);
    turn_roll(r);
    update();
}

void KC_CAMERA::set_pitch(float angle)
{
    pitch = angle;
    turn_pitch(angle);
    update();
}

void KC_CAMERA::set_yaw(float angle)
{
    yaw = angle;
    turn_yaw(angle);
    update();
}

void KC_CAMERA::set_roll(float angle)
{
    roll = angle;
    turn_roll(angle);
    update();
}

void KC_CAMERA::set_angles(float y, float p, float r)
{
    yaw = y;
    pitch = p;
    roll = r;
    // Only the default axes are restored; the recorded angles are not applied.
    look.set(0.0f, 0.0f, 1.0f);
    up.set(0.0f, 1.0f, 0.0f);
    right.set(1.0f, 0.0f, 0.0f);
    update();
}

void KC_CAMERA::move(float forward, float sideways, float upwards)
{
    // Moves along the current axes, so forward follows wherever the camera looks.
    eye += look * forward + right * sideways + up * upwards;
    position = eye;
    update();
}

}  // namespace KIX
