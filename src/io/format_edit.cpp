// Output editing of integers, reals and texts into fixed-width fields.
#include "io/format_edit.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace pilecap::io {

namespace {

// Room for a fixed-point double with up to 99 decimals and a scale shift:
// 309 integer digits + point + decimals.
constexpr int DIGIT_BUFFER = 640;

// Opens a field of w blanks at the end of out and returns its first cell.
char* open_field(std::string& out, int w) {
    std::size_t at = out.size();
    out.append(static_cast<std::size_t>(w), ' ');
    return out.data() + at;
}

// Right-justifies `len` characters of src in a field of w columns.
void put_right(std::string& out, int w, const char* src, int len) {
    char* f = open_field(out, w);
    std::memcpy(f + (w - len), src, static_cast<std::size_t>(len));
}

// NaN and infinities, right-justified; asterisks when the field is too narrow.
void edit_special(std::string& out, int w, double x) {
    if (std::isnan(x)) {
        if (w >= 3) put_right(out, w, "NaN", 3);
        else edit_stars(out, w);
        return;
    }
    bool neg = std::signbit(x);
    if (!neg && w >= 8) put_right(out, w, "Infinity", 8);
    else if (neg && w >= 9) put_right(out, w, "-Infinity", 9);
    else if (!neg && w >= 3) put_right(out, w, "Inf", 3);
    else if (neg && w >= 4) put_right(out, w, "-Inf", 4);
    else edit_stars(out, w);
}

// Significant digits of |x| rounded to `sig` digits (sig >= 1) and the
// decimal exponent E of the rounded value (x = d.ddd * 10^E).
int sci_digits(double ax, int sig, char* digits) {
    char buf[160];
    auto r = std::to_chars(buf, buf + sizeof buf, ax, std::chars_format::scientific, sig - 1);
    // "d.ddde+XX": the first digit, the point (when sig > 1), sig - 1 digits.
    digits[0] = buf[0];
    const char* p = buf + 1;
    if (sig > 1) {
        std::memcpy(digits + 1, buf + 2, static_cast<std::size_t>(sig - 1));
        p = buf + 1 + sig;
    }
    // The exponent: 'e', a sign, two or three digits.
    bool neg = p[1] == '-';
    int e = 0;
    for (const char* q = p + 2; q < r.ptr; ++q) e = e * 10 + (*q - '0');
    return neg ? -e : e;
}

}  // namespace

void edit_stars(std::string& out, int w) {
    if (w > 0) out.append(static_cast<std::size_t>(w), '*');
}

void edit_A(std::string& out, int w, std::string_view text) {
    int len = static_cast<int>(text.size());
    if (w <= 0) {
        out.append(text);
    } else if (len >= w) {
        out.append(text.substr(0, static_cast<std::size_t>(w)));
    } else {
        put_right(out, w, text.data(), len);
    }
}

void edit_I(std::string& out, int w, int m, std::int32_t v) {
    char digits[16];
    long long a = std::llabs(static_cast<long long>(v));
    auto r = std::to_chars(digits, digits + sizeof digits, a);
    int nd = static_cast<int>(r.ptr - digits);
    if (m == 0 && v == 0) nd = 0;  // Iw.0 writes a zero as blanks only
    int zeros = m > nd ? m - nd : 0;
    int len = (v < 0 ? 1 : 0) + zeros + nd;
    if (w == 0) w = len > 0 ? len : 1;
    if (len > w) {
        edit_stars(out, w);
        return;
    }
    char* f = open_field(out, w) + (w - len);
    if (v < 0) *f++ = '-';
    std::memset(f, '0', static_cast<std::size_t>(zeros));
    std::memcpy(f + zeros, digits, static_cast<std::size_t>(nd));
}

void edit_F(std::string& out, int w, int d, int k, double x) {
    if (!std::isfinite(x)) {
        edit_special(out, w, x);
        return;
    }
    bool neg = std::signbit(x);
    double ax = std::fabs(x);
    char buf[DIGIT_BUFFER];
    // Integer and fraction digits of |x| * 10^k with d decimals.
    const char* ip;
    int il;
    const char* fp;
    char shifted[DIGIT_BUFFER];
    if (k == 0 || d + k < 0 || d + k > 200) {
        double v = k == 0 ? ax : ax * std::pow(10.0, k);
        if (!std::isfinite(v)) {  // a scale factor beyond the range of a double
            edit_stars(out, w);
            return;
        }
        auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, d);
        ip = buf;
        il = static_cast<int>((d > 0 ? r.ptr - d - 1 : r.ptr) - buf);
        fp = ip + il + 1;
    } else {
        // Exact shift of the decimal point: round at d + k decimals, then move
        // the point k places.
        int q = d + k;
        auto r = std::to_chars(buf, buf + sizeof buf, ax, std::chars_format::fixed, q);
        int bi = static_cast<int>((q > 0 ? r.ptr - q - 1 : r.ptr) - buf);
        int n = 0;
        for (const char* p = buf; p < r.ptr; ++p)
            if (*p != '.') shifted[n++] = *p;
        // shifted holds all digits; the point stands after bi + k of them.
        int point = bi + k;
        int lead = 0;
        if (point <= 0) {  // pad zeros on the left
            int pad = 1 - point;
            std::memmove(shifted + pad, shifted, static_cast<std::size_t>(n));
            std::memset(shifted, '0', static_cast<std::size_t>(pad));
            n += pad;
            point = 1;
        }
        while (lead < point - 1 && shifted[lead] == '0') ++lead;
        ip = shifted + lead;
        il = point - lead;
        fp = shifted + point;
    }
    bool zero_lead = il == 1 && ip[0] == '0';
    int len = (neg ? 1 : 0) + il + 1 + d;
    if (len > w && zero_lead && d > 0) {  // the zero before the point is optional
        --len;
        ++ip;
        il = 0;
    }
    if (len > w) {
        edit_stars(out, w);
        return;
    }
    char* f = open_field(out, w) + (w - len);
    if (neg) *f++ = '-';
    std::memcpy(f, ip, static_cast<std::size_t>(il));
    f += il;
    *f++ = '.';
    std::memcpy(f, fp, static_cast<std::size_t>(d));
}

void edit_E(std::string& out, int w, int d, int e, int k, double x) {
    if (!std::isfinite(x)) {
        edit_special(out, w, x);
        return;
    }
    if (k <= -d || k >= d + 2 || (k == 0 && d == 0)) {  // no digit would remain
        edit_stars(out, w);
        return;
    }
    int sig = k > 0 ? d + 1 : d + k;
    bool neg = std::signbit(x);
    double ax = std::fabs(x);
    char digits[128];
    int expo = 0;
    if (ax == 0.0) {
        std::memset(digits, '0', static_cast<std::size_t>(sig));
    } else {
        expo = sci_digits(ax, sig, digits) + 1 - k;
    }
    // Exponent field.
    char ex[16];
    int el = 0;
    int aexp = std::abs(expo);
    int edig = e > 0 ? e : (aexp <= 99 ? 2 : 3);
    if (e > 0 || aexp <= 99) ex[el++] = 'E';
    ex[el++] = expo < 0 ? '-' : '+';
    {
        int nd = aexp < 10 ? 1 : aexp < 100 ? 2 : 3;  // |exponent| of a double is below 1000
        if (nd > edig) {
            edit_stars(out, w);
            return;
        }
        for (int i = 0, v = aexp; i < edig; ++i, v /= 10) ex[el + edig - 1 - i] = static_cast<char>('0' + v % 10);
        el += edig;
    }
    // Mantissa: k digits before the point (k > 0), or 0. with -k zeros.
    int before = k > 0 ? k : 1;
    int after = k > 0 ? d - k + 1 : d;
    bool zero_lead = k <= 0;
    int len = (neg ? 1 : 0) + before + 1 + after + el;
    if (len > w && zero_lead) {  // the zero before the point is optional
        --len;
        before = 0;
    }
    if (len > w) {
        edit_stars(out, w);
        return;
    }
    char* f = open_field(out, w) + (w - len);
    if (neg) *f++ = '-';
    if (k > 0) {
        std::memcpy(f, digits, static_cast<std::size_t>(k));
        f += k;
        *f++ = '.';
        std::memcpy(f, digits + k, static_cast<std::size_t>(after));
        f += after;
    } else {
        if (before) *f++ = '0';
        *f++ = '.';
        std::memset(f, '0', static_cast<std::size_t>(-k));
        f += -k;
        std::memcpy(f, digits, static_cast<std::size_t>(sig));
        f += sig;
    }
    std::memcpy(f, ex, static_cast<std::size_t>(el));
}

void edit_G(std::string& out, int w, int d, int e, int k, double x) {
    if (!std::isfinite(x)) {
        edit_special(out, w, x);
        return;
    }
    int n = e > 0 ? e + 2 : 4;
    if (d > 0 && w - n > 0) {
        // The digits s before the point: the standard's bounds
        // 10^(s-1) (1 - 0.5 10^-d) <= |x| < 10^s (1 - 0.5 10^-d), evaluated
        // in double precision as GNU Fortran does (a value equal to a bound
        // in double precision counts as reaching it). Zero takes s = 1.
        double ax = std::fabs(x);
        double pd = 1.0;
        for (int i = 0; i < d; ++i) pd *= 10.0;
        double rexp_d = 1.0 / pd;
        double shrink = 1.0 - 0.5 * rexp_d;
        int s = -1;
        if (ax == 0.0) {
            s = 1;
        } else if (!(ax < 0.1 - 0.1 * 0.5 * rexp_d) && rexp_d * (ax + 0.5) < 1.0) {
            double p10 = 1.0;  // 10^s, exact
            for (s = 0; s < d && !(ax < p10 * shrink); ++s) p10 *= 10.0;
        }
        if (s >= 0 && s <= d) {
            std::size_t at = out.size();
            edit_F(out, w - n, d - s, 0, x);
            if (out[at] == '*') {
                out.resize(at);
                edit_stars(out, w);
            } else {
                out.append(static_cast<std::size_t>(n), ' ');
            }
            return;
        }
    }
    edit_E(out, w, d, e, k, x);
}

}  // namespace pilecap::io
