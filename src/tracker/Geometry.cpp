// SPDX-License-Identifier: MIT
#include "Geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

Point operator-(const Point& a, const Point& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
double dot(const Point& a, const Point& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double length(const Point& a) { return std::sqrt(dot(a, a)); }
Point cross(const Point& a, const Point& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
Point unit(const Point& a)
{
    const auto l = length(a);
    return {a.x / l, a.y / l, a.z / l};
}
// The normal of triangle a b c as the Tracker orients it, before it is made a unit vector.
Point triangleCross(const Point& a, const Point& b, const Point& c) { return cross(a - b, c - a); }

// The cosine of the angle between u and v, from their dot product and the product of their
// lengths, in the Tracker's own arithmetic (1 - (1 - cos) rounds differently from cos alone),
// clamped into [-1, 1] so that exactly colinear points give 0 or 180 degrees rather than no angle.
double cosineOf(double dotProduct, double lengths) { return std::clamp(1 - (1 - dotProduct / lengths), -1.0, 1.0); }
double cosineBetween(const Point& u, const Point& v) { return cosineOf(dot(u, v), length(u) * length(v)); }

double degreesOf(double cosine) { return std::acos(cosine) * 180 / std::numbers::pi; }

// The coordinate that all four corners of a quad share, when it lies flat across an axis as most
// quads of a part do; null when it does not.
double Point::*flatAxisOf(const std::array<Point, 4>& p)
{
    for (const auto axis : {&Point::x, &Point::y, &Point::z})
        if (p[0].*axis == p[1].*axis && p[1].*axis == p[2].*axis && p[2].*axis == p[3].*axis)
            return axis;
    return nullptr;
}

// Cross products of edges of a quad flat across axis have that component alone: the others are
// products with exact zeros. When the four point the same way with lengths that square without
// overflow or underflow, their unit vectors are one and the same, exactly 1 or -1 along the axis
// (the square root of a rounded square is the number itself), and the dot product of any two is
// exactly 1: the square roots and divisions can be spared.
bool alongAxisAlike(const Point (&v)[4], double Point::*axis)
{
    const double sign = v[0].*axis < 0 ? -1 : 1;
    const auto measurable = [&](const Point& w) { return sign * (w.*axis) > 1e-100 && sign * (w.*axis) < 1e100; };
    return measurable(v[0]) && measurable(v[1]) && measurable(v[2]) && measurable(v[3]);
}

} // namespace

bool IsSingularPlacement(const std::array<double, 12>& m)
{
    // x y z a b c d e f g h i
    const double a = m[3], b = m[4], c = m[5], d = m[6], e = m[7], f = m[8], g = m[9], h = m[10], i = m[11];
    const double determinant = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    return std::abs(determinant) <= 1e-11;
}

namespace {

// Whether every corner of the polygon with these edges surely has a cosine within both limits
// of colinearAngle, told from squares alone: a corner's squared dot product against the product of
// its sides' squared lengths, with a margin far above the rounding of either way of computing it.
// Lengths out of a sane range, and NaNs, which fail every comparison, leave it to the full
// computation.
template <int count>
bool cornersSurelyFine(const Point (&edges)[count])
{
    double squares[count];
    for (int k = 0; k < count; ++k) {
        squares[k] = dot(edges[k], edges[k]);
        if (!(squares[k] > 1e-140 && squares[k] < 1e140))
            return false;
    }
    // A cosine of at most 0.999995 either way, far from both limits.
    for (int k = 0; k < count; ++k) {
        const int next = (k + 1) % count;
        const auto product = dot(edges[k], edges[next]);
        if (!(product * product <= 0.99999 * squares[k] * squares[next]))
            return false;
    }
    return true;
}

// The count is known at compile time, so that the corners' indices need no division.
template <int count>
std::optional<double> colinearAngle(const Point* p)
{
    // The largest angle has the smallest cosine: only the two extremes need their angle, and
    // only when their cosines come near the limits (cos 179.9 and cos 0.025 degrees).
    constexpr double NearlyStraight = -0.9999984769, NearlyFolded = 0.9999999048;
    // A corner's sides are the edges before and after it, the first reversed. Negating is exact, so
    // each edge and its length serve both corners it joins with the very same results.
    Point edges[count];
    for (int k = 0; k < count; ++k)
        edges[k] = p[(k + 1) % count] - p[k];
    // Almost every corner of a part is far from both limits: it needs no square root nor division.
    if (cornersSurelyFine(edges))
        return std::nullopt;
    double lengths[count];
    for (int k = 0; k < count; ++k)
        lengths[k] = length(edges[k]);
    double smallestCosine = 1, largestCosine = -1;
    for (int k = 0; k < count; ++k) {
        const int next = (k + 1) % count;
        const auto cosine = cosineOf(-dot(edges[k], edges[next]), lengths[k] * lengths[next]);
        smallestCosine = std::min(smallestCosine, cosine);
        largestCosine = std::max(largestCosine, cosine);
    }
    if (smallestCosine > NearlyStraight + 1e-9 && largestCosine < NearlyFolded - 1e-9)
        return std::nullopt;
    if (const auto largest = degreesOf(smallestCosine); largest > 179.9)
        return largest;
    if (const auto smallest = degreesOf(largestCosine); smallest < 0.025)
        return smallest;
    return std::nullopt;
}

} // namespace

std::optional<double> ColinearAngle(const Point* p, int count)
{
    return count == 3 ? colinearAngle<3>(p) : colinearAngle<4>(p);
}

bool IsConvexQuad(const std::array<Point, 4>& p)
{
    const Point edges[4] = {p[1] - p[0], p[2] - p[1], p[3] - p[2], p[0] - p[3]};
    Point crosses[4];
    for (int k = 0; k < 4; ++k)
        crosses[k] = cross(edges[k], edges[(k + 1) % 4]);
    if (const auto axis = flatAxisOf(p); axis && alongAxisAlike(crosses, axis))
        return true;
    Point normals[4];
    for (int k = 0; k < 4; ++k)
        normals[k] = unit(crosses[k]);
    for (int k = 0; k < 4; ++k)
        if (!(dot(normals[k], normals[(k + 1) % 4]) > 0))
            return false;
    return true;
}

std::optional<double> QuadBend(const std::array<Point, 4>& p)
{
    // The triangles on either side of the diagonal from 2 to 4, then of the one from 1 to 3.
    const Point crosses[4] = {triangleCross(p[0], p[1], p[3]), triangleCross(p[1], p[2], p[3]),
                              triangleCross(p[0], p[2], p[3]), triangleCross(p[0], p[1], p[2])};
    if (const auto axis = flatAxisOf(p); axis && alongAxisAlike(crosses, axis))
        return std::nullopt; // both cosines are exactly 1
    const auto alongTwoFour = cosineBetween(unit(crosses[0]), unit(crosses[1]));
    const auto alongOneThree = cosineBetween(unit(crosses[2]), unit(crosses[3]));
    const auto cosine = std::min(alongTwoFour, alongOneThree); // the larger angle has the smaller cosine
    // cos 1 degree: a margin far above the arc cosine's rounding keeps every bend near 1 degree
    // exact; NaN fails the test and keeps its exact (NaN) angle.
    constexpr double CosineOfOneDegree = 0.9998476951563913;
    if (cosine > CosineOfOneDegree + 1e-9)
        return std::nullopt;
    return degreesOf(cosine);
}
