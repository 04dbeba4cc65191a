// wide_vsprintf: a small printf for wide text with d/i, f, s and %%.
// Only %f reaches the C library, and only with a directive rebuilt from the
// parsed parts, so a format can never smuggle other conversions through.
#include <cwchar>
#include <string>

#include "engine/core/string_utils.h"

namespace KIX {

namespace {

struct Output
{
    wchar_t* out;
    int limit;  // capacity - 1
    int n = 0;
    bool full() const { return n >= limit; }
    // False once the output is full.
    bool put(wchar_t c)
    {
        if (full())
            return false;
        out[n++] = c;
        out[n] = L'\0';
        return true;
    }
    bool put(const wchar_t* s, size_t len)
    {
        for (size_t i = 0; i < len; ++i)
            if (!put(s[i]))
                return false;
        return true;
    }
    bool pad(int count)
    {
        for (int i = 0; i < count; ++i)
            if (!put(L' '))
                return false;
        return true;
    }
};

bool is_digit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// Decimal with the width: zero padding goes after the sign, blanks before it.
bool put_int(Output& o, int value, bool zero, int width)
{
    wchar_t digits[16];
    int nd = 0;
    long long v = value;
    bool negative = v < 0;
    if (negative)
        v = -v;
    do {
        digits[nd++] = static_cast<wchar_t>(L'0' + v % 10);
        v /= 10;
    } while (v > 0);
    int length = nd + (negative ? 1 : 0);
    int padding = width > length ? width - length : 0;
    if (!zero && !o.pad(padding))
        return false;
    if (negative && !o.put(L'-'))
        return false;
    if (zero)
        for (int i = 0; i < padding; ++i)
            if (!o.put(L'0'))
                return false;
    while (nd > 0)
        if (!o.put(digits[--nd]))
            return false;
    return true;
}

}  // namespace

int wide_vsprintf(wchar_t* out, int capacity, const wchar_t* format, va_list args)
{
    if (capacity <= 0 || !format || !out)
        return 0;
    out[0] = L'\0';
    Output o{out, capacity - 1};
    const wchar_t* p = format;
    while (*p && !o.full()) {
        if (*p != L'%') {
            o.put(*p++);
            continue;
        }
        if (p[1] == L'%') {
            o.put(L'%');
            p += 2;
            continue;
        }
        const wchar_t* start = p++;
        bool zero = false;
        int width = 0;
        if (*p == L'0') {
            zero = true;
            ++p;
        }
        while (is_digit(*p)) {
            if (width < 100000)
                width = width * 10 + (*p - L'0');
            ++p;
        }
        if (*p == L'.') {
            ++p;
            while (is_digit(*p))
                ++p;
        }
        if (*p == L'l')
            ++p;
        if (!*p)
            break;  // the format ended inside a directive
        wchar_t conversion = *p;
        if (conversion == L'd' || conversion == L'i') {
            ++p;
            if (!put_int(o, va_arg(args, int), zero, width))
                break;
        } else if (conversion == L'f') {
            ++p;
            double value = va_arg(args, double);
            std::wstring directive(start, p);  // only [0][width][.prec][l]f, as parsed
            wchar_t buffer[512];
            int len = std::swprintf(buffer, 512, directive.c_str(), value);
            // A text that does not fit the local buffer is dropped, not cut.
            if (len > 0 && !o.put(buffer, static_cast<size_t>(len)))
                break;
        } else if (conversion == L's') {
            ++p;
            const wchar_t* s = va_arg(args, const wchar_t*);
            if (!s)
                return 0;  // the output keeps what came before
            int len = static_cast<int>(std::wcslen(s));
            if (!o.pad(width - len) || !o.put(s, static_cast<size_t>(len)))
                break;
        }
        // Any other character ends the directive without an argument and is
        // copied, with the rest, as ordinary text (so %-5d writes -5d).
    }
    return o.n;
}

int wide_sprintf(wchar_t* out, int capacity, const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    int n = wide_vsprintf(out, capacity, format, args);
    va_end(args);
    return n;
}

}  // namespace KIX
