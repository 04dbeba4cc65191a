// game::gPipe_Piece: one movable pipe off the grid (a piece on the tape, the
// piece in the hand, one flying into the press, the completion preview): a
// quad cut from the game elements atlas showing the picture of its pipe type
// (or its bonus look), the colour of its last tint, and the data of one
// straight flight. It knows nothing of the grid; its holder moves, turns,
// tints, flies and draws it, and deletes it after destroy().
// Angles are whole degrees stored as the quad's z rotation in radians, both
// conversions done in 32-bit floats so quarter turns read back exactly.
// Depends on KC_MESH, the repository and the atlas description.
#pragma once

#include "engine/core/color.h"
#include "engine/core/transform.h"
#include "engine/core/vector2.h"

#include <memory>
#include <string>

namespace KIX {
class KC_MESH;
}

namespace game {

class gPipe_Piece
{
public:
    static constexpr float DEG_TO_RAD = 0.017453292f;
    static constexpr float RAD_TO_DEG = 57.295776f;

    gPipe_Piece() = default;
    ~gPipe_Piece();
    gPipe_Piece(const gPipe_Piece&) = delete;
    gPipe_Piece& operator=(const gPipe_Piece&) = delete;

    // Type 0 becomes 1; a fresh quad at (0, 0), angle 0, no bonus look.
    void build(int type);
    // A new picture of the type at (0, 0), angle 0 (the completion preview).
    void set_type(int type);
    // The picture of the type (0: the current one) with or without the bonus
    // look, keeping position and angle.
    void build_with_bonus(int type, bool bonus);
    // Rebuilds only when the look changes.
    void set_bonus(bool bonus);

    int type() const { return type_; }
    bool is_bonus() const { return bonus_; }

    int angle() const;
    void set_angle(float degrees);
    // A quarter turn clockwise, through whole degrees so turns never drift.
    void rotate();

    void set_position(float x, float y);
    void move_by(float dx, float dy);
    KIX::KS_VECTOR2 position() const;

    // Width and height of the drawn quad after the turn.
    KIX::KS_VECTOR2 drawn_size() const;

    KIX::KC_MESH* mesh() const { return mesh_.get(); }
    void draw();

    void tint_dim();     // alpha 150, grey 100: cannot be placed here
    void tint_normal();  // opaque white
    void hide();         // the tint's colour at alpha 0
    void show();         // the tint's colour again
    bool is_visible() const;
    KIX::KS_COLOR saved_color() const { return saved_color_; }

    void set_flight_start(float x, float y) { flight_start_ = {x, y}; }
    KIX::KS_VECTOR2 flight_start() const { return flight_start_; }
    void set_flight_end(float x, float y) { flight_end_ = {x, y}; }
    KIX::KS_VECTOR2 flight_end() const { return flight_end_; }
    void set_flight_elapsed(float seconds) { flight_elapsed_ = seconds; }
    float flight_elapsed() const { return flight_elapsed_; }
    void set_flight_duration(float seconds) { flight_duration_ = seconds; }
    float flight_duration() const { return flight_duration_; }
    // elapsed / duration for the holder's interpolation; a flight of no
    // duration is over at once (1) rather than divided by zero.
    float flight_fraction() const;

    // Gives the atlas texture back and deletes the quad.
    void destroy();

    // The atlas id of a pipe picture: "main_elements_pipes_pipe" + type
    // (+ "_bonus").
    static std::string picture_id(int type, bool bonus);

private:
    void make_mesh(int type, bool bonus);
    void apply_color(KIX::KS_COLOR color);

    std::unique_ptr<KIX::KC_MESH> mesh_;
    KIX::KS_TRANSFORM3 transform_;  // the quad's place and turn
    int type_ = 0;
    KIX::KS_COLOR saved_color_{0xFFFFFFFFu};
    bool bonus_ = false;
    KIX::KS_VECTOR2 flight_start_{0.0f, 0.0f};
    KIX::KS_VECTOR2 flight_end_{0.0f, 0.0f};
    float flight_elapsed_ = 0.0f;
    float flight_duration_ = 0.0f;
};

}  // namespace game
