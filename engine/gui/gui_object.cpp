/*
 * Runs the control tree. Each node owns its children through raw pointers, deletes them in its
 * destructor and links each child's transform to its own. Mouse-move, key-up and update walks go
 * depth first and stop at the first reaction, which also moves the focus to that branch. The
 * key-down walk visits every enabled control. Draw and resource walks go parent first, then
 * children in order, and a disabled node shuts its whole subtree out of every input and update
 * walk.
 */
#include "engine/gui/gui_object.h"

#include <cstdlib>

#include "engine/gui/gui_services.h"
#include "engine/gui/hit_zone.h"

namespace KIX {

// The mouse pointers are taken once here, so the control reads whatever input state gui_services
// gave it at construction.
KC_GUI_OBJECT::KC_GUI_OBJECT(int id)
    : transform(new KS_TRANSFORM3()), mouse_x(gui::mouse_x_ptr()), mouse_y(gui::mouse_y_ptr())
{
    event.id = id;
    event.code = EVT_NONE;
}

KC_GUI_OBJECT::~KC_GUI_OBJECT()
{
    // Children go first: their transforms still name ours as parent.
    delete_children();
    delete transform;
    delete on_enter;
    delete on_leave;
    delete on_down;
    delete on_up;
}

KS_GUI_EVENT* KC_GUI_OBJECT::update() { return nullptr; }
KS_GUI_EVENT* KC_GUI_OBJECT::on_key_up() { return nullptr; }
KS_GUI_EVENT* KC_GUI_OBJECT::on_key_down() { return nullptr; }
KS_GUI_EVENT* KC_GUI_OBJECT::on_mouse_move() { return nullptr; }
void KC_GUI_OBJECT::draw() {}
void KC_GUI_OBJECT::set_position(float x, float y, float z) { transform->set_position(x, y, z); }
void KC_GUI_OBJECT::set_size(int, int) {}
float KC_GUI_OBJECT::get_width() { return 0.0f; }
float KC_GUI_OBJECT::get_height() { return 0.0f; }
void KC_GUI_OBJECT::load_resources() {}
void KC_GUI_OBJECT::unload_resources() {}

bool KC_GUI_OBJECT::mouse_in(const KS_HIT_ZONE* zone) const { return zone && zone->contains(mouse_fx(), mouse_fy()); }

KS_GUI_EVENT* KC_GUI_OBJECT::report(int32_t code)
{
    event.code = code;
    return reported();
}

// Only the child itself gets this node's root; the child's own children keep the root they had
// when they were added to it.
void KC_GUI_OBJECT::link_child(KC_GUI_OBJECT* child)
{
    child->parent = this;
    child->transform->parent = transform;
    child->root = root;
}

void KC_GUI_OBJECT::add_child(KC_GUI_OBJECT* child)
{
    if (!child)
        return;
    link_child(child);
    children.push_back(child);
}

void KC_GUI_OBJECT::insert_child(KC_GUI_OBJECT* child, int index)
{
    if (!child)
        return;
    link_child(child);
    // An index outside the vector appends rather than writing past its end.
    if (index < 0 || static_cast<size_t>(index) > children.size())
        index = static_cast<int>(children.size());
    children.insert(children.begin() + index, child);
}

int KC_GUI_OBJECT::index_of_child(KC_GUI_OBJECT* child) const
{
    // Returns children.size() when the child is not a direct child: with three children, 3.
    size_t i = 0;
    while (i < children.size() && children[i] != child)
        ++i;
    return static_cast<int>(i);
}

// Depth first: each child's subtree is searched before the next sibling, and only the first match
// is deleted and taken out of its parent's vector.
bool KC_GUI_OBJECT::remove_found(KC_GUI_OBJECT* child)
{
    for (size_t i = 0; i < children.size(); ++i) {
        if (children[i] == child) {
            delete child;
            children.erase(children.begin() + static_cast<long>(i));
            return true;
        }
        if (children[i]->remove_found(child))
            return true;
    }
    return false;
}

void KC_GUI_OBJECT::remove_child(KC_GUI_OBJECT* child)
{
    if (child)
        remove_found(child);
}

void KC_GUI_OBJECT::remove_child_by_id(int id)
{
    // Unlike remove_found, a removal deeper down does not end the loop, so every node visited can
    // lose one direct child with this id.
    for (size_t i = 0; i < children.size(); ++i) {
        if (children[i]->event.id == id) {
            delete children[i];
            children.erase(children.begin() + static_cast<long>(i));
            return;
        }
        children[i]->remove_child_by_id(id);
    }
}

void KC_GUI_OBJECT::delete_children()
{
    // Taken out first so that a destructor looking at the tree never meets
    // a half-deleted vector.
    std::vector<KC_GUI_OBJECT*> doomed;
    doomed.swap(children);
    for (KC_GUI_OBJECT* child : doomed)
        delete child;
}

KC_GUI_OBJECT* KC_GUI_OBJECT::find_by_id(int id)
{
    // Pre-order: the first match in child order wins, and this node's own id is never compared.
    for (KC_GUI_OBJECT* child : children) {
        if (child->event.id == id)
            return child;
        if (KC_GUI_OBJECT* found = child->find_by_id(id))
            return found;
    }
    return nullptr;
}

int KC_GUI_OBJECT::get_event_code_by_id(int id)
{
    KC_GUI_OBJECT* found = find_by_id(id);
    // A missing id gives 0, the same as EVT_NONE.
    return found ? found->event.code : 0;
}

void KC_GUI_OBJECT::set_focused(bool value)
{
    focused = value;
    for (KC_GUI_OBJECT* child : children)
        child->set_focused(value);
}

void KC_GUI_OBJECT::draw_tree()
{
    // An invisible node hides its whole subtree; children draw after their parent, in vector
    // order.
    if (!visible)
        return;
    draw();
    for (size_t i = 0; i < children.size(); ++i)
        children[i]->draw_tree();
}

void KC_GUI_OBJECT::load_resources_tree()
{
    // Not gated by visible or enabled: hidden and disabled controls load and unload too.
    load_resources();
    for (size_t i = 0; i < children.size(); ++i)
        children[i]->load_resources_tree();
}

void KC_GUI_OBJECT::unload_resources_tree()
{
    unload_resources();
    for (size_t i = 0; i < children.size(); ++i)
        children[i]->unload_resources_tree();
}

void KC_GUI_OBJECT::take_focus_from(size_t reporter, size_t clear_end)
{
    // Focuses this node and unfocuses siblings below clear_end except the reporter: with reporter
    // 2 of five children and clear_end 2, children 0 and 1 lose focus and 3 and 4 keep theirs.
    focused = true;
    for (size_t j = 0; j < clear_end && j < children.size(); ++j)
        if (j != reporter)
            children[j]->set_focused(false);
}

KS_GUI_EVENT* KC_GUI_OBJECT::own_slot(Walk walk)
{
    switch (walk) {
    case Walk::MouseMove:
        return on_mouse_move();
    case Walk::KeyUp:
        return on_key_up();
    case Walk::Update:
        return update();
    }
    return nullptr;
}

// One child's turn in a walk; a focus-taking result takes the focus from
// its siblings.
KS_GUI_EVENT* KC_GUI_OBJECT::child_turn(size_t i, Walk walk)
{
    KC_GUI_OBJECT* child = children[i];
    KS_GUI_EVENT* result = nullptr;
    switch (walk) {
    case Walk::MouseMove:
        result = child->dispatch_mouse_move();
        break;
    case Walk::KeyUp:
        result = child->dispatch_key_up();
        break;
    case Walk::Update:
        result = child->dispatch_update();
        break;
    }
    if (result && is_focus_taking(result->code))
        // The update walk leaves the siblings after the reporter alone.
        take_focus_from(i, walk == Walk::Update ? i : children.size());
    return result;
}

// Mouse-move, key-up and update walks: the first child that reacts ends the
// walk of this node and takes the focus; only when no child reacted does the
// node itself get the event. Children are asked in their order, whatever
// any of them is doing.
KS_GUI_EVENT* KC_GUI_OBJECT::dispatch_first(Walk walk)
{
    if (!enabled)
        return nullptr;
    for (size_t i = 0; i < children.size(); ++i)
        if (KS_GUI_EVENT* result = child_turn(i, walk))
            return result;
    return own_slot(walk);
}

KS_GUI_EVENT* KC_GUI_OBJECT::dispatch_mouse_move() { return dispatch_first(Walk::MouseMove); }
KS_GUI_EVENT* KC_GUI_OBJECT::dispatch_key_up() { return dispatch_first(Walk::KeyUp); }
KS_GUI_EVENT* KC_GUI_OBJECT::dispatch_update() { return dispatch_first(Walk::Update); }

// Every enabled control sees every press; a child's result only ends the
// walk when that child asks for it.
KS_GUI_EVENT* KC_GUI_OBJECT::dispatch_key_down()
{
    if (!enabled)
        return nullptr;
    for (size_t i = 0; i < children.size(); ++i) {
        KC_GUI_OBJECT* child = children[i];
        KS_GUI_EVENT* result = child->dispatch_key_down();
        if (!result)
            continue;
        // A focus-taking child unfocuses all its siblings, before and after it, even when the walk
        // goes on.
        if (is_focus_taking(result->code))
            take_focus_from(i, children.size());
        if (child->stop_key_walk)
            return result;
    }
    // Unless some child set stop_key_walk, the node's own result is returned and every child's
    // result is dropped, so the root can report null after a child reacted.
    return on_key_down();
}

void KC_GUI_OBJECT::apply_layout(int screen_width)
{
    const std::vector<std::string>* list = nullptr;
    if (screen_width == 1024)
        list = &transforms_1024;
    else if (screen_width == 1366)
        list = &transforms_1366;
    // Entries are position (0-2), pivot offsets added to the current pivot (3-5), rotation (6-8)
    // and scale (9-11); atof turns text that is not a number into 0. Because the pivot is added
    // to, applying the same layout twice moves it twice.
    if (list && list->size() >= 12) {
        float v[12];
        for (int i = 0; i < 12; ++i)
            v[i] = static_cast<float>(std::atof((*list)[static_cast<size_t>(i)].c_str()));
        KS_TRANSFORM3& t = *transform;
        t.set_position(v[0], v[1], v[2]);
        t.set_pivot(t.pivot.x + v[3], t.pivot.y + v[4], t.pivot.z + v[5]);
        t.set_rotation(v[6], v[7], v[8]);
        t.set_scale(v[9], v[10], v[11]);
    }
    // Runs for every width, also when no list applied, so an overriding set_position always sees
    // the transform's current position.
    set_position(transform->pos.x, transform->pos.y, transform->pos.z);
}

KS_VECTOR2 KC_GUI_OBJECT::get_layout_position(bool for_1024) const
{
    const std::vector<std::string>& list = for_1024 ? transforms_1024 : transforms_1366;
    KS_VECTOR2 result;
    // Reads only the first two entries, 0 for each missing one, without the twelve-entry check
    // that apply_layout makes.
    result.x = list.size() > 0 ? static_cast<float>(std::atof(list[0].c_str())) : 0.0f;
    result.y = list.size() > 1 ? static_cast<float>(std::atof(list[1].c_str())) : 0.0f;
    return result;
}

}  // namespace KIX
