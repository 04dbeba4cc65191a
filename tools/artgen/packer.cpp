// Shelf packing with first fit over the open shelves.
#include "tools/artgen/packer.h"

#include <algorithm>
#include <numeric>

namespace artgen {

namespace {

struct Shelf
{
    int y = 0;
    int height = 0;
    int used = 0;
};

}  // namespace

int next_power_of_two(int value)
{
    int p = 1;
    while (p < value)
        p *= 2;
    return p;
}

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
        Shelf* shelf = nullptr;
        for (auto& s : shelves)
            if (s.height >= sh && page_width - s.used >= sw) {
                shelf = &s;
                break;
            }
        if (!shelf) {
            shelves.push_back(Shelf{bottom, sh, 0});
            bottom += sh;
            shelf = &shelves.back();
        }
        out.places[i] = PackPlace{shelf->used + gutter, shelf->y + gutter};
        shelf->used += sw;
    }
    out.page_height = next_power_of_two(std::max(bottom, 1));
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
    for (int w = 64; w <= max_side; w *= 2) {
        PackResult r;
        std::string e;
        if (!pack_shelves(sizes, w, max_side, gutter, r, e)) {
            last_error = e;
            continue;
        }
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

}  // namespace artgen
