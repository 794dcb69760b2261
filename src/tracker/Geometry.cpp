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

// An axis with the two that follow it in turn (x y z x y): a cross product's component along the
// axis is made of the other two alone, in the same arithmetic as the whole product.
struct Axis {
    double Point::*along, Point::*u, Point::*v;
};

// The axis that all four corners of a quad share their coordinate on, when it lies flat across one
// as most quads of a part do; none when it does not.
std::optional<Axis> flatAxisOf(const std::array<Point, 4>& p)
{
    for (const auto axis : {Axis{&Point::x, &Point::y, &Point::z}, Axis{&Point::y, &Point::z, &Point::x},
                            Axis{&Point::z, &Point::x, &Point::y}})
        if (const auto c = axis.along; p[0].*c == p[1].*c && p[1].*c == p[2].*c && p[2].*c == p[3].*c)
            return axis;
    return std::nullopt;
}

// The component of cross(a, b) along axis.
double crossAlong(const Point& a, const Point& b, const Axis& axis)
{
    return a.*axis.u * b.*axis.v - a.*axis.v * b.*axis.u;
}

// Cross products of edges of a quad flat across an axis have that component alone: the others are
// products with exact zeros. When the four point the same way with lengths that square without
// overflow or underflow, their unit vectors are one and the same, exactly 1 or -1 along the axis
// (the square root of a rounded square is the number itself), and the dot product of any two is
// exactly 1: the square roots and divisions can be spared, and the other components too.
bool alongAxisAlike(const double (&along)[4])
{
    const double sign = along[0] < 0 ? -1 : 1;
    const auto measurable = [&](double w) { return sign * w > 1e-100 && sign * w < 1e100; };
    return measurable(along[0]) && measurable(along[1]) && measurable(along[2]) && measurable(along[3]);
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
    if (const auto axis = flatAxisOf(p)) {
        const double along[4] = {crossAlong(edges[0], edges[1], *axis), crossAlong(edges[1], edges[2], *axis),
                                 crossAlong(edges[2], edges[3], *axis), crossAlong(edges[3], edges[0], *axis)};
        if (alongAxisAlike(along))
            return true;
    }
    Point crosses[4];
    for (int k = 0; k < 4; ++k)
        crosses[k] = cross(edges[k], edges[(k + 1) % 4]);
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
    constexpr int corners[4][3] = {{0, 1, 3}, {1, 2, 3}, {0, 2, 3}, {0, 1, 2}};
    if (const auto axis = flatAxisOf(p)) {
        double along[4];
        for (int k = 0; k < 4; ++k)
            along[k] = crossAlong(p[corners[k][0]] - p[corners[k][1]], p[corners[k][2]] - p[corners[k][0]], *axis);
        if (alongAxisAlike(along))
            return std::nullopt; // both cosines are exactly 1
    }
    Point crosses[4];
    for (int k = 0; k < 4; ++k)
        crosses[k] = triangleCross(p[corners[k][0]], p[corners[k][1]], p[corners[k][2]]);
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
