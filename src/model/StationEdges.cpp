// The costly part of an edge is its angle and its logarithm. The angle
// atan2(c, d) is taken as asin of its sine, c over the product of the ends'
// distances, and the log of the distance ratio as log1p of the relative
// change of the squared distance: exact forms of the same quantities; asin
// costs less than half as much as atan or atan2, and both keep more digits of
// small angles and small changes. The square roots and the one division per
// edge that they need are done beforehand for all edges in plain loops over
// arrays, which the compiler turns into vector code (the file is built with
// -ftree-vectorize and -ffp-contract=off, see CMakeLists.txt: the results are
// those of plain scalar code).
#include "model/StationEdges.h"

#include "model/ThreadScratch.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <vector>

#if defined(VELTRANO_VECTOR_MATH)
#include <immintrin.h>
#endif

// On x86-64 the geometry passes also come in an AVX2 version, chosen when
// the program starts on a processor that has it. Both give the same bits:
// they only add, subtract, multiply, divide, compare and take square roots,
// each rounded once.
#if defined(__x86_64__) && defined(__ELF__) && defined(__GNUC__)
#define VELTRANO_WIDE_VECTORS __attribute__((target_clones("avx2", "default")))
#else
#define VELTRANO_WIDE_VECTORS
#endif

namespace veltrano {

namespace {

constexpr double kPi = 3.141592653589793;

// Up to this sine the angle comes from asin, which is well conditioned
// there; nearer a right angle it comes from atan.
constexpr double kAsinLimit = 0.5;

// Up to this relative change of the squared distance along the edge its log
// comes from log1p, which keeps the digits of a small change; beyond it,
// from log of the ratio.
constexpr double kLog1pLimit = 0.5;

// Edges are taken four at a time where the vector math runs: every array
// holds a whole number of such blocks.
constexpr int32_t kLanes = kEdgeLanes;

// The arrays of one walk, carved from one buffer per thread.
struct Arrays {
    // Vertices in walk order, the first again at the end: offsets from the
    // station, squared distance and distance.
    double* x;
    double* z;
    double* r;
    double* q;
    // Edges.
    double* dx;
    double* dz;
    double* moment;
    double* common;  // sin K where the edge takes the common way, else 2
    double* stretch; // (r2 - r1) / r1
    double* inverseLength2;
    double* angle;
    double* halfLog;
};

// The arrays for a walk of n vertices, carved from buffer.
Arrays carve(std::vector<double>& buffer, int32_t n)
{
    constexpr std::size_t kArrays = 12;
    // The n + 1 vertices, rounded up to whole blocks (so also the n edges).
    const std::size_t size = static_cast<std::size_t>(edgeBlocks(n + 1));
    if (buffer.size() < kArrays * size)
        buffer.resize(kArrays * size);
    double* next = buffer.data();
    Arrays a;
    for (double** array : {&a.x, &a.z, &a.r, &a.q, &a.dx, &a.dz, &a.moment, &a.common, &a.stretch,
                           &a.inverseLength2, &a.angle, &a.halfLog}) {
        *array = next;
        next += size;
    }
    return a;
}

// The arrays of a thread's last walk, and the room they are carved from.
struct CarvedArrays {
    int32_t carvedFor = -1;
    Arrays carved{};
    std::vector<double> buffer;
};

Arrays arraysFor(int32_t n)
{
    // One polygon's stations come one after another: the arrays of the last walk serve again.
    CarvedArrays& c = threadScratch<CarvedArrays, CarvedArrays>();
    if (n == c.carvedFor)
        return c.carved;
    c.carved = carve(c.buffer, n);
    c.carvedFor = n;
    return c.carved;
}

VELTRANO_WIDE_VECTORS void gatherVertices(const PolygonThing& shape, int32_t start, int32_t direction, double x_obs, double z_obs,
                    double* __restrict x, double* __restrict z)
{
    const int32_t n = shape.x_raw.ubound();
    const double* xr = shape.x_raw.storage().data();
    const double* yr = shape.y_raw.storage().data();
    const double sx = shape.xScale();
    const double sy = shape.yScale();
    // The vertex in metres (elevation upward), then relative to the station.
    auto put = [=](int32_t i, int32_t k) {
        x[i] = xr[k] * sx - x_obs;
        z[i] = -(yr[k] * sy) - z_obs;
    };
    // The walk in two runs: from start to the end of the ring, then the rest.
    int32_t i = 0;
    if (direction > 0) {
        for (int32_t k = start; k <= n; ++k)
            put(i++, k);
        for (int32_t k = 1; k < start; ++k)
            put(i++, k);
    } else {
        for (int32_t k = start; k >= 1; --k)
            put(i++, k);
        for (int32_t k = n; k > start; --k)
            put(i++, k);
    }
    x[n] = x[0];
    z[n] = z[0];
}

VELTRANO_WIDE_VECTORS void distances(int32_t count, const double* __restrict x, const double* __restrict z, double* __restrict r,
               double* __restrict q)
{
    for (int32_t i = 0; i < count; ++i)
        r[i] = x[i] * x[i] + z[i] * z[i];
    // As many square roots at a time as the processor version takes: the file
    // is built without errno for the math functions (CMakeLists.txt), so
    // std::sqrt is the instruction itself, correctly rounded at any width.
    for (int32_t i = 0; i < count; ++i)
        q[i] = std::sqrt(r[i]);
}

// Everything about the edges but their angles and logarithms: no branches
// and one division per edge, the ratios taken from one reciprocal.
VELTRANO_WIDE_VECTORS void edgeGeometry(int32_t n, const double* __restrict x, const double* __restrict z, const double* __restrict r,
                  const double* __restrict q, double* __restrict dx, double* __restrict dz,
                  double* __restrict moment, double* __restrict common, double* __restrict stretch,
                  double* __restrict inverseLength2)
{
    for (int32_t j = 0; j < n; ++j) {
        const double x1 = x[j], z1 = z[j], x2 = x[j + 1], z2 = z[j + 1];
        const double ex = x2 - x1;
        const double ez = z2 - z1;
        const double L = ex * ex + ez * ez;
        // x2 z1 - x1 z2 written with the edge's offsets: no cancellation
        // between two large products when the edge is short.
        const double c = ex * z1 - x1 * ez;
        const double qq = q[j] * q[j + 1];
        const double rL = r[j] * L;
        const double p = qq * rL;
        const double inverse = 1 / p;
        const double sine = c * rL * inverse;
        // r2 - r1 without cancellation, over r1.
        const double t = (ex * (x1 + x2) + ez * (z1 + z2)) * (qq * L) * inverse;
        dx[j] = ex;
        dz[j] = ez;
        moment[j] = -c;
        stretch[j] = t;
        inverseLength2[j] = (qq * r[j]) * inverse;
        // The common way: both ends off the station and apart (p > 0), sizes
        // within range of the one-division ratios, less than a right angle
        // (x1 x2 + z1 z2 > 0) with a sine up to kAsinLimit, and a small
        // change of distance. Any other edge is marked with 2, no sine.
        const bool plain = (p >= DBL_MIN) & (p <= DBL_MAX) & (x1 * x2 + z1 * z2 > 0) &
                           (std::fabs(sine) <= kAsinLimit) & (std::fabs(t) <= kLog1pLimit);
        common[j] = plain ? sine : 2;
    }
}

// atan2(c, d) as atan(c / d) plus a half turn when d < 0. A right angle
// (d = 0) is taken apart: d may be -0, which would turn c / d around.
double angleFromTangent(double c, double d)
{
    if (d == 0)
        return c > 0 ? kPi / 2 : (c < 0 ? -kPi / 2 : 0);
    const double K = std::atan(c / d);
    if (d < 0)
        return K + (c >= 0 ? kPi : -kPi);
    return K;
}

// An edge off the common way, from its vertices: the angle from asin or
// atan, the log from log1p or log of the ratio, each with plain divisions;
// an edge with an end on the station or of no length adds nothing.
void uncommonEdge(const Arrays& a, int32_t j)
{
    const double x1 = a.x[j], z1 = a.z[j], x2 = a.x[j + 1], z2 = a.z[j + 1];
    const double r1 = a.r[j], r2 = a.r[j + 1];
    const double ex = a.dx[j], ez = a.dz[j];
    const double L = ex * ex + ez * ez;
    if (r1 == 0 || r2 == 0 || L == 0) {
        a.angle[j] = 0;
        a.halfLog[j] = 0;
        a.inverseLength2[j] = 0;
        return;
    }
    const double c = -a.moment[j];
    const double d = x1 * x2 + z1 * z2;
    const double qq = a.q[j] * a.q[j + 1];
    const double s = c / qq;
    if (qq >= DBL_MIN && qq <= DBL_MAX && std::fabs(s) <= kAsinLimit) {
        const double K = std::asin(s);
        a.angle[j] = d < 0 ? (c >= 0 ? kPi : -kPi) - K : K;
    } else {
        a.angle[j] = angleFromTangent(c, d);
    }
    const double t = (ex * (x1 + x2) + ez * (z1 + z2)) / r1;
    a.halfLog[j] = 0.5 * (std::fabs(t) <= kLog1pLimit ? std::log1p(t) : std::log(r2 / r1));
    a.inverseLength2[j] = 1 / L;
}

// The edges from n to the end of the last block: common, of no angle, no
// change of distance and no length, so that they add 0 to every sum.
void blankBlockEnd(int32_t n, int32_t blocks, const Arrays& a)
{
    // At most three edges: stored one by one, not handed to memset array by array.
    for (double* array : {a.common, a.stretch, a.dx, a.dz, a.moment, a.inverseLength2}) {
        switch (blocks - n) {
        case 3:
            array[n + 2] = 0;
            [[fallthrough]];
        case 2:
            array[n + 1] = 0;
            [[fallthrough]];
        case 1:
            array[n] = 0;
            break;
        default:
            break;
        }
    }
}

// The four edge sums, each as one partial sum per place in the blocks of
// four, added at the end as (0 + 1) + (2 + 3); the vector pass below adds
// the same terms in the same order.
struct PartialSums {
    double pull[kLanes] = {};
    double T[kLanes] = {};
    double S[kLanes] = {};
    double turn[kLanes] = {};
};

double total(const double (&sum)[kLanes])
{
    return laneTotal(sum[0], sum[1], sum[2], sum[3]);
}

void putTotals(StationEdges& edges, const PartialSums& sums)
{
    edges.pull = total(sums.pull);
    edges.T = total(sums.T);
    edges.S = total(sums.S);
    edges.turn = total(sums.turn);
}

// What one edge adds to each sum (S subtracts its own) from its angle, half
// log, offsets, moment and inverse squared length: the terms the vector pass
// below takes in the same steps.
struct Term {
    double pull;
    double T;
    double S;
    double turn;
};

inline Term edgeTerm(double K, double h, double dx, double dz, double moment, double iL)
{
    const double along = dx * K + dz * h;
    const double w = dz * iL;
    return {moment * along * iL, w * (dz * K - dx * h), w * along, K};
}

// One asin (or atan) and one log1p (or log) per edge, each from glibc's
// scalar functions, then the sums.
void scalarEdgeAngles(int32_t blocks, const Arrays& a, StationEdges& edges)
{
    for (int32_t j = 0; j < blocks; ++j) {
        const double s = a.common[j];
        if (std::fabs(s) <= kAsinLimit) [[likely]] {
            a.angle[j] = std::asin(s);
            a.halfLog[j] = 0.5 * std::log1p(a.stretch[j]);
        } else {
            uncommonEdge(a, j);
        }
    }
    PartialSums sums;
    for (int32_t j = 0; j < blocks; j += kLanes)
        for (int32_t k = 0; k < kLanes; ++k) {
            const int32_t e = j + k;
            const Term t = edgeTerm(a.angle[e], a.halfLog[e], a.dx[e], a.dz[e], a.moment[e], a.inverseLength2[e]);
            sums.pull[k] = sums.pull[k] + t.pull;
            sums.T[k] = sums.T[k] + t.T;
            sums.S[k] = sums.S[k] - t.S;
            sums.turn[k] = sums.turn[k] + t.turn;
        }
    putTotals(edges, sums);
}

#if defined(VELTRANO_VECTOR_MATH)
// glibc's vector math (libmvec): asin and log1p of four values at once, for
// processors with AVX2 and FMA. Each lane gets the function of its own value,
// whatever the others hold, within a few units in the last place; the bits
// differ in places from those of the scalar functions.
extern "C" __attribute__((target("avx2,fma"))) __m256d _ZGVdN4v_asin(__m256d);
extern "C" __attribute__((target("avx2,fma"))) __m256d _ZGVdN4v_log1p(__m256d);

// As scalarEdgeAngles, four edges at a time: the common edges' asin and log1p
// from the vector functions (every block whole, so an edge's values do not
// depend on where in the walk it lies), the other edges' as scalarEdgeAngles finds them.
__attribute__((target("avx2,fma"))) void vectorEdgeAngles(int32_t blocks, const Arrays& a, StationEdges& edges)
{
    const __m256d limit = _mm256_set1_pd(kAsinLimit);
    const __m256d sign = _mm256_set1_pd(-0.0);
    const __m256d half = _mm256_set1_pd(0.5);
    for (int32_t j = 0; j < blocks; j += kLanes) {
        const __m256d s = _mm256_loadu_pd(a.common + j);
        const __m256d common = _mm256_cmp_pd(_mm256_andnot_pd(sign, s), limit, _CMP_LE_OQ);
        // The other lanes take 0, in range of both functions.
        const __m256d K = _ZGVdN4v_asin(_mm256_and_pd(s, common));
        const __m256d h = _mm256_mul_pd(half, _ZGVdN4v_log1p(_mm256_and_pd(_mm256_loadu_pd(a.stretch + j), common)));
        _mm256_storeu_pd(a.angle + j, K);
        _mm256_storeu_pd(a.halfLog + j, h);
        const int mask = _mm256_movemask_pd(common);
        if (mask != 0xF) [[unlikely]] {
            for (int32_t k = 0; k < kLanes; ++k)
                if (!(mask & (1 << k)))
                    uncommonEdge(a, j + k);
        }
    }
    __m256d pull = _mm256_setzero_pd(), T = pull, S = pull, turn = pull;
    // The terms of scalarEdgeAngles, one rounding each, in its order: a loop
    // of its own, so that the sums stay in registers (the calls above would
    // have them saved and restored at every block).
    for (int32_t j = 0; j < blocks; j += kLanes) {
        const __m256d K = _mm256_loadu_pd(a.angle + j), h = _mm256_loadu_pd(a.halfLog + j);
        const __m256d dx = _mm256_loadu_pd(a.dx + j), dz = _mm256_loadu_pd(a.dz + j);
        const __m256d iL = _mm256_loadu_pd(a.inverseLength2 + j);
        const __m256d along = _mm256_add_pd(_mm256_mul_pd(dx, K), _mm256_mul_pd(dz, h));
        const __m256d w = _mm256_mul_pd(dz, iL);
        pull = _mm256_add_pd(pull, _mm256_mul_pd(_mm256_mul_pd(_mm256_loadu_pd(a.moment + j), along), iL));
        T = _mm256_add_pd(T, _mm256_mul_pd(w, _mm256_sub_pd(_mm256_mul_pd(dz, K), _mm256_mul_pd(dx, h))));
        S = _mm256_sub_pd(S, _mm256_mul_pd(w, along));
        turn = _mm256_add_pd(turn, K);
    }
    PartialSums sums;
    _mm256_storeu_pd(sums.pull, pull);
    _mm256_storeu_pd(sums.T, T);
    _mm256_storeu_pd(sums.S, S);
    _mm256_storeu_pd(sums.turn, turn);
    // Clear the upper halves of the vector registers (the compiler leaves
    // them in use here), so that the SSE code that follows runs at full speed.
    _mm256_zeroupper();
    putTotals(edges, sums);
}

bool vectorMathRuns()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
}
#endif

using EdgeAngles = void (*)(int32_t, const Arrays&, StationEdges&);

EdgeAngles chosenEdgeAngles(bool allowVector)
{
#if defined(VELTRANO_VECTOR_MATH)
    static const bool runs = vectorMathRuns();
    if (allowVector && runs)
        return vectorEdgeAngles;
#else
    (void)allowVector;
#endif
    return scalarEdgeAngles;
}

EdgeAngles edgeAngles = chosenEdgeAngles(true);

// The n edges of the vertices in a.x and a.z (n + 1 of them, relative to the station):
// their geometry, angles and logarithms into a, their sums into edges.
void walkEdges(int32_t n, const Arrays& a, StationEdges& edges)
{
    distances(n + 1, a.x, a.z, a.r, a.q);
    edgeGeometry(n, a.x, a.z, a.r, a.q, a.dx, a.dz, a.moment, a.common, a.stretch, a.inverseLength2);
    const int32_t blocks = edgeBlocks(n);
    blankBlockEnd(n, blocks, a);
    edgeAngles(blocks, a, edges);
}

// The terms of edges 0 .. count - 1, as the sums take them: the pull's if wanted, T, S and
// the turn's if wanted.
// Inlined into each of the three kinds below, which are built for wide vectors (a function
// built in several versions for the processor cannot be a template).
template <bool pullWanted, bool fieldWanted>
[[gnu::always_inline]] inline void putTermsOf(int32_t count, const double* __restrict angle, const double* __restrict halfLog,
    const double* __restrict dx, const double* __restrict dz, const double* __restrict moment,
    const double* __restrict inverseLength2, const EdgeTerms& out)
{
    double* __restrict pull = out.pull;
    double* __restrict T = out.T;
    double* __restrict S = out.S;
    double* __restrict turn = out.turn;
    for (int32_t j = 0; j < count; ++j) {
        const Term t = edgeTerm(angle[j], halfLog[j], dx[j], dz[j], moment[j], inverseLength2[j]);
        if constexpr (pullWanted)
            pull[j] = t.pull;
        if constexpr (fieldWanted) {
            T[j] = t.T;
            S[j] = t.S;
            turn[j] = t.turn;
        }
    }
}

VELTRANO_WIDE_VECTORS void putPullTerms(int32_t count, const double* angle, const double* halfLog, const double* dx,
    const double* dz, const double* moment, const double* inverseLength2, const EdgeTerms& out)
{
    putTermsOf<true, false>(count, angle, halfLog, dx, dz, moment, inverseLength2, out);
}
VELTRANO_WIDE_VECTORS void putFieldTerms(int32_t count, const double* angle, const double* halfLog, const double* dx,
    const double* dz, const double* moment, const double* inverseLength2, const EdgeTerms& out)
{
    putTermsOf<false, true>(count, angle, halfLog, dx, dz, moment, inverseLength2, out);
}
VELTRANO_WIDE_VECTORS void putAllTerms(int32_t count, const double* angle, const double* halfLog, const double* dx,
    const double* dz, const double* moment, const double* inverseLength2, const EdgeTerms& out)
{
    putTermsOf<true, true>(count, angle, halfLog, dx, dz, moment, inverseLength2, out);
}

// The four sums of blocks of edges as the walks take them (scalarEdgeAngles), from their
// angles, half logs, offsets, moments and inverse squared lengths, edge j of the walk being
// edge order[j] of the arrays.
VELTRANO_WIDE_VECTORS void sumTermsInOrder(int32_t blocks, const int32_t* __restrict order, const double* __restrict angle,
    const double* __restrict halfLog, const double* __restrict dx, const double* __restrict dz,
    const double* __restrict moment, const double* __restrict inverseLength2, PartialSums& out)
{
    double pull[kLanes] = {}, T[kLanes] = {}, S[kLanes] = {}, turn[kLanes] = {};
    for (int32_t j = 0; j < blocks; j += kLanes)
        for (int32_t k = 0; k < kLanes; ++k) {
            const int32_t e = order[j + k];
            const Term t = edgeTerm(angle[e], halfLog[e], dx[e], dz[e], moment[e], inverseLength2[e]);
            pull[k] = pull[k] + t.pull;
            T[k] = T[k] + t.T;
            S[k] = S[k] - t.S;
            turn[k] = turn[k] + t.turn;
        }
    for (int32_t k = 0; k < kLanes; ++k) {
        out.pull[k] = pull[k];
        out.T[k] = T[k];
        out.S[k] = S[k];
        out.turn[k] = turn[k];
    }
}

void putTerms(int32_t count, const double* angle, const double* halfLog, const double* dx, const double* dz,
    const double* moment, const double* inverseLength2, const EdgeTerms& out)
{
    if (!out.T)
        putPullTerms(count, angle, halfLog, dx, dz, moment, inverseLength2, out);
    else if (!out.pull)
        putFieldTerms(count, angle, halfLog, dx, dz, moment, inverseLength2, out);
    else
        putAllTerms(count, angle, halfLog, dx, dz, moment, inverseLength2, out);
}

} // namespace

std::vector<int32_t> turnedWalkOrder(int32_t n, int32_t offset)
{
    std::vector<int32_t> order(static_cast<std::size_t>(edgeBlocks(n)));
    for (int32_t j = 0; j < static_cast<int32_t>(order.size()); ++j)
        order[static_cast<std::size_t>(j)] = j < n ? (j + offset) % n : j;
    return order;
}

StationEdges turnedWalkSums(const StationEdges& e, const int32_t* order)
{
    StationEdges turned;
    turned.count = e.count;
    PartialSums sums;
    sumTermsInOrder(edgeBlocks(e.count), order, e.angle, e.halfLog, e.dx, e.dz, e.moment, e.inverseLength2, sums);
    putTotals(turned, sums);
    return turned;
}

void edgeTerms(const StationEdges& e, int32_t first, int32_t count, const EdgeTerms& out)
{
    putTerms(count, e.angle + first, e.halfLog + first, e.dx + first, e.dz + first, e.moment + first,
        e.inverseLength2 + first, out);
}

void walkVertices(const PolygonThing& shape, int32_t start, int32_t direction, double* X, double* Z)
{
    // Relative to a station at 0, 0: each offset is then the vertex itself, and
    // X - x_obs gives the bits the station's own walk gives.
    gatherVertices(shape, start, direction, 0.0, 0.0, X, Z);
}

void walkEdgeTerms(const double* X, const double* Z, int32_t first, int32_t count, double x_obs, double z_obs,
    const EdgeTerms& out)
{
    if (count < 1)
        return;
    const Arrays a = carve(threadScratch<struct EdgeTermsScratch, std::vector<double>>(), count);
    for (int32_t i = 0; i <= count; ++i) {
        a.x[i] = X[first + i] - x_obs;
        a.z[i] = Z[first + i] - z_obs;
    }
    StationEdges unused;
    walkEdges(count, a, unused);
    putTerms(count, a.angle, a.halfLog, a.dx, a.dz, a.moment, a.inverseLength2, out);
}

VELTRANO_WIDE_VECTORS int32_t verticesOnStation(const PolygonThing& shape, double x_obs, double z_obs)
{
    const int32_t n = std::min(shape.x_raw.ubound(), shape.y_raw.ubound());
    const double* __restrict xr = shape.x_raw.storage().data();
    const double* __restrict yr = shape.y_raw.storage().data();
    const double sx = shape.xScale();
    const double sy = shape.yScale();
    // The offsets and the squared distance as gatherVertices and distances take them; no
    // branch, so that the loop is vector code.
    int32_t on = 0;
    for (int32_t k = 1; k <= n; ++k) {
        const double x = xr[k] * sx - x_obs;
        const double z = -(yr[k] * sy) - z_obs;
        on += x * x + z * z == 0 ? 1 : 0;
    }
    return on;
}

bool useVectorMath(bool allow)
{
    edgeAngles = chosenEdgeAngles(allow);
    return edgeAngles != scalarEdgeAngles;
}

StationEdges stationEdges(const PolygonThing& shape, int32_t start, int32_t direction, double x_obs, double z_obs)
{
    const int32_t n = shape.x_raw.ubound();
    if (n < 1)
        return {};
    if (shape.y_raw.ubound() < n)
        throw OutOfBounds("polygon has fewer elevations than distances");
    const Arrays a = arraysFor(n);
    gatherVertices(shape, start, direction, x_obs, z_obs, a.x, a.z);
    StationEdges edges;
    walkEdges(n, a, edges);
    edges.count = n;
    edges.dx = a.dx;
    edges.dz = a.dz;
    edges.moment = a.moment;
    edges.angle = a.angle;
    edges.halfLog = a.halfLog;
    edges.inverseLength2 = a.inverseLength2;
    return edges;
}

} // namespace veltrano
