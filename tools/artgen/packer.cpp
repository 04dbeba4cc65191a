// Shelf packing with first fit over the open shelves, each shelf's slots
// stacked in columns where shorter pictures leave room under a taller one.
#include "tools/artgen/packer.h"

#include <algorithm>
#include <numeric>

namespace artgen {

namespace {

// A column of a shelf: its slot width and the rows its stack uses.
struct Column
{
    int x = 0;
    int width = 0;
    int used = 0;
};

struct Shelf
{
    int y = 0;
    int height = 0;
    int used = 0;  // columns laid across, in pixels
    std::vector<Column> columns;
};

}  // namespace

bool pack_shelves(const std::vector<PackSize>& sizes, int page_width, int max_height, int gutter, PackResult& out,
                  std::string& error)
{
    out = PackResult{};
    out.page_width = page_width;
    out.places.assign(sizes.size(), PackPlace{});
    std::vector<size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (sizes[a].height != sizes[b].height)
            return sizes[a].height > sizes[b].height;
        return sizes[a].width > sizes[b].width;
    });
    std::vector<Shelf> shelves;
    int bottom = 0;
    for (size_t i : order) {
        const int sw = sizes[i].width + 2 * gutter, sh = sizes[i].height + 2 * gutter;
        if (sizes[i].width <= 0 || sizes[i].height <= 0) {
            error = "picture " + std::to_string(i) + " has no size";
            return false;
        }
        if (sw > page_width) {
            error = "picture " + std::to_string(i) + " is wider than the page";
            return false;
        }
        // First fit: under an open column of a shelf, else a new column on
        // a shelf, else a new shelf at the bottom.
        PackPlace slot{-1, -1};
        for (auto& s : shelves) {
            for (auto& c : s.columns)
                if (c.width >= sw && s.height - c.used >= sh) {
                    slot = PackPlace{c.x, s.y + c.used};
                    c.used += sh;
                    break;
                }
            if (slot.x < 0 && s.height >= sh && page_width - s.used >= sw) {
                slot = PackPlace{s.used, s.y};
                s.columns.push_back(Column{s.used, sw, sh});
                s.used += sw;
            }
            if (slot.x >= 0)
                break;
        }
        if (slot.x < 0) {
            shelves.push_back(Shelf{bottom, sh, sw, {Column{0, sw, sh}}});
            slot = PackPlace{0, bottom};
            bottom += sh;
        }
        out.places[i] = PackPlace{slot.x + gutter, slot.y + gutter};
    }
    out.page_height = std::max(bottom, 1);
    if (out.page_height > max_height) {
        error = "the pictures need " + std::to_string(bottom) + " rows at width " + std::to_string(page_width) +
                ", more than " + std::to_string(max_height);
        return false;
    }
    return true;
}

bool pack_smallest(const std::vector<PackSize>& sizes, int max_side, int gutter, PackResult& out, std::string& error)
{
    bool found = false;
    std::string last_error = "no page width up to " + std::to_string(max_side) + " fits";
    int widest = 1;
    for (const PackSize& s : sizes)
        widest = std::max(widest, s.width + 2 * gutter);
    for (int w = (widest + PAGE_WIDTH_STEP - 1) / PAGE_WIDTH_STEP * PAGE_WIDTH_STEP; w <= max_side;
         w += PAGE_WIDTH_STEP) {
        PackResult r;
        std::string e;
        if (!pack_shelves(sizes, w, max_side, gutter, r, e)) {
            last_error = e;
            continue;
        }
        // The columns the shelves really use: a page no wider than its
        // pictures need.
        r.page_width = used_width(sizes, r, gutter);
        const long long area = 1LL * r.page_width * r.page_height;
        const long long best = 1LL * out.page_width * out.page_height;
        const int side = std::max(r.page_width, r.page_height), best_side = std::max(out.page_width, out.page_height);
        if (!found || area < best || (area == best && side < best_side)) {
            out = r;
            found = true;
        }
    }
    if (!found)
        error = last_error;
    return found;
}

int used_width(const std::vector<PackSize>& sizes, const PackResult& packed, int gutter)
{
    int right = 1;
    for (size_t i = 0; i < sizes.size() && i < packed.places.size(); ++i)
        right = std::max(right, packed.places[i].x + sizes[i].width + gutter);
    return right;
}

}  // namespace artgen
