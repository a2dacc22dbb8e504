#include "document/KeptValues.h"

#include "document/PackedSeries.h"

#include "model/ThreadPool.h"
#include "model/ThreadScratch.h"

#include <bit>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>

namespace veltrano {

namespace {

uint64_t bitsOf(double v)
{
    return std::bit_cast<uint64_t>(v);
}

bool sameBits(const double* a, const double* b, std::size_t n)
{
    return n == 0 || std::memcmp(a, b, n * sizeof(double)) == 0;
}

// What the stations of one pack share from one to the next: the magnetic vectors kept as
// they are, and the field of the last plain ones.
struct PackState {
    std::vector<BodyVectors>& whole;
    const FieldProjection* projection = nullptr;
};

// The words of a series: a total's (when given) and the values'.
std::vector<uint64_t>& wordsOf(const double* total, int32_t totals, const double* values, std::size_t count)
{
    std::vector<uint64_t>& words = threadScratch<struct SeriesWordsScratch, std::vector<uint64_t>>();
    words.resize(static_cast<std::size_t>(totals) + count);
    for (int32_t i = 0; i < totals; ++i)
        words[static_cast<std::size_t>(i)] = bitsOf(total[i]);
    for (std::size_t i = 0; i < count; ++i)
        words[static_cast<std::size_t>(totals) + i] = bitsOf(values[i]);
    return words;
}

// What a recomputation may replace at a station, as it was before: taken, compared with the
// station after, packed (the total and the values as one series, so that each is predicted
// from the stations kept before it) and put back. Scratch a thread reuses.
template <class Station>
struct Before;

// A gravity station: its value of each body and their total.
template <>
struct Before<Measurement> {
    std::vector<double> values;
    double total = 0;

    void take(const Measurement& s)
    {
        values.assign(s.CalcAnomaly.begin(), s.CalcAnomaly.end());
        total = s.totalCalcAnomaly;
    }
    bool same(const Measurement& s) const
    {
        return static_cast<std::size_t>(s.CalcAnomaly.ubound()) == values.size()
            && sameBits(values.data(), s.CalcAnomaly.storage().data() + 1, values.size())
            && bitsOf(total) == bitsOf(s.totalCalcAnomaly);
    }
    void write(PackWriter& out, PackState& /*state*/) const
    {
        out.number(values.size());
        const std::vector<uint64_t>& words = wordsOf(&total, 1, values.data(), values.size());
        out.series(words.data(), static_cast<int32_t>(words.size()));
    }
    static void putBack(PackReader& in, PackState& /*state*/, Measurement* s)
    {
        const auto n = static_cast<int32_t>(in.number());
        std::vector<uint64_t>& words = threadScratch<struct GravityWordsScratch, std::vector<uint64_t>>();
        words.resize(static_cast<std::size_t>(n) + 1);
        in.series(words.data(), n + 1);
        if (!s)
            return;
        s->totalCalcAnomaly = std::bit_cast<double>(words[0]);
        // Fewer entries than the operation left: the room it made for the others goes with
        // them, as a copy of the station kept would have none.
        std::vector<double>& entries = s->CalcAnomaly.storage();
        if (n < s->CalcAnomaly.ubound())
            std::vector<double>(static_cast<std::size_t>(n) + 1).swap(entries);
        else
            s->CalcAnomaly.resize(n);
        for (int32_t i = 1; i <= n; ++i)
            s->CalcAnomaly[i] = std::bit_cast<double>(words[static_cast<std::size_t>(i)]);
        s->entriesWritten();
    }
};

// A magnetic station: its vectors (their x and z in the plain form, else the block as it
// is) and its total (none, the observed vector itself, or a vector of its own).
template <>
struct Before<MagMeasurement> {
    // The form, as packed: the total's kind, then whether the vectors are plain and whether
    // their field differs from the last plain station's of the pack.
    enum : uint8_t { NoTotal = 0, ObservedTotal = 1, OwnTotal = 2, Totals = 3, Plain = 4, NewField = 8 };
    uint8_t form = NoTotal;
    int32_t count = 0;
    const FieldProjection* projection = nullptr;
    std::vector<double> pairs;
    std::optional<BodyVectors> whole;
    double total[3] = {0, 0, 0};

    static uint8_t totalOf(const MagMeasurement& s)
    {
        return !s.totalCalcAnomaly ? NoTotal : s.totalCalcAnomaly == s.ObsAnomaly ? ObservedTotal : OwnTotal;
    }
    void take(const MagMeasurement& s)
    {
        const BodyVectors& v = s.CalcAnomaly;
        form = totalOf(s);
        count = v.count();
        projection = v.projection();
        if (v.plain()) {
            form |= Plain;
            pairs.assign(v.pairs(), v.pairs() + 2 * static_cast<std::size_t>(count));
            whole.reset();
        } else {
            pairs.clear();
            whole = v;
        }
        if (s.totalCalcAnomaly) {
            total[0] = s.totalCalcAnomaly->x;
            total[1] = s.totalCalcAnomaly->y;
            total[2] = s.totalCalcAnomaly->z;
        }
    }
    bool same(const MagMeasurement& s) const
    {
        const BodyVectors& v = s.CalcAnomaly;
        const myVector3d* t = s.totalCalcAnomaly.get();
        const bool sameTotal = totalOf(s) == (form & Totals)
            && (!t || (bitsOf(total[0]) == bitsOf(t->x) && bitsOf(total[1]) == bitsOf(t->y) && bitsOf(total[2]) == bitsOf(t->z)));
        // Vectors kept as they are count as replaced: a form seldom seen.
        return sameTotal && (form & Plain) && v.plain() && v.count() == count && v.projection() == projection
            && sameBits(pairs.data(), v.pairs(), 2 * static_cast<std::size_t>(count));
    }
    void write(PackWriter& out, PackState& state) const
    {
        const bool newField = (form & Plain) && projection != state.projection;
        out.number(form | (newField ? NewField : 0));
        if (!(form & Plain)) {
            out.number(state.whole.size());
            state.whole.push_back(*whole);
        } else {
            out.number(static_cast<uint64_t>(count));
            if (newField) {
                out.word(std::bit_cast<uint64_t>(projection));
                state.projection = projection;
            }
        }
        const int32_t totals = (form & Totals) == OwnTotal ? 3 : 0;
        const std::vector<uint64_t>& words = wordsOf(total, totals, pairs.data(), pairs.size());
        out.series(words.data(), static_cast<int32_t>(words.size()));
    }
    static void putBack(PackReader& in, PackState& state, MagMeasurement* s)
    {
        const auto read = static_cast<uint8_t>(in.number());
        int32_t n = 0;
        const BodyVectors* kept = nullptr;
        if (!(read & Plain)) {
            kept = &state.whole.at(static_cast<std::size_t>(in.number()));
        } else {
            n = static_cast<int32_t>(in.number());
            if (read & NewField)
                state.projection = std::bit_cast<const FieldProjection*>(in.word());
        }
        const int32_t totals = (read & Totals) == OwnTotal ? 3 : 0;
        std::vector<uint64_t>& words = threadScratch<struct MagneticWordsScratch, std::vector<uint64_t>>();
        words.resize(static_cast<std::size_t>(totals + 2 * n));
        in.series(words.data(), totals + 2 * n);
        if (!s)
            return;
        if (kept) {
            s->CalcAnomaly = *kept;
        } else {
            std::vector<double>& xz = threadScratch<struct PairsScratch, std::vector<double>>();
            xz.resize(2 * static_cast<std::size_t>(n));
            for (std::size_t i = 0; i < xz.size(); ++i)
                xz[i] = std::bit_cast<double>(words[static_cast<std::size_t>(totals) + i]);
            s->CalcAnomaly.assignPairs(xz.data(), n, state.projection);
        }
        s->entriesWritten();
        switch (read & Totals) {
        case NoTotal:
            s->totalCalcAnomaly.reset();
            break;
        case ObservedTotal:
            s->totalCalcAnomaly = s->ObsAnomaly;
            break;
        default:
            // A total that nothing else holds is written over, as a recomputation does.
            if (!s->totalCalcAnomaly || s->totalCalcAnomaly.use_count() != 1 || s->totalCalcAnomaly == s->ObsAnomaly)
                s->totalCalcAnomaly = std::make_shared<myVector3d>();
            s->totalCalcAnomaly->load(std::bit_cast<double>(words[0]), std::bit_cast<double>(words[1]),
                std::bit_cast<double>(words[2]));
            break;
        }
    }
};

} // namespace

template <class Station>
KeptValues<Station>::KeptValues(OneBased<Station>& stations)
    : stations_(stations), kept_(static_cast<std::size_t>(stations.ubound()) + 1, 0)
{
}

template <class Station>
void KeptValues<Station>::recompute(const int32_t* keys, int32_t count, const std::function<void(int32_t i)>& one)
{
    Before<Station>& before = threadScratch<Before<Station>, Before<Station>>();
    std::vector<uint8_t>& bytes = threadScratch<struct PackedBytesScratch, std::vector<uint8_t>>();
    bytes.clear();
    Pack pack;
    PackWriter out(bytes);
    PackState state{pack.whole};
    int32_t stationsKept = 0;
    int64_t last = 0;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t k = keys[i];
        const bool keep = k >= 1 && static_cast<std::size_t>(k) < kept_.size() && k <= stations_.ubound()
            && !kept_[static_cast<std::size_t>(k)];
        if (!keep) {
            one(i);
            continue;
        }
        const Station& s = stations_[k];
        before.take(s);
        one(i);
        if (before.same(s))
            continue;
        // The station's number as the step from the last one kept.
        const int64_t step = k - last;
        out.number(static_cast<uint64_t>(step << 1) ^ static_cast<uint64_t>(step >> 63));
        last = k;
        before.write(out, state);
        kept_[static_cast<std::size_t>(k)] = 1;
        ++stationsKept;
    }
    if (bytes.empty())
        return;
    pack.bytes.assign(bytes.begin(), bytes.end());
    const std::lock_guard lock(mutex_);
    packs_.push_back(std::move(pack));
    stationsKept_ += stationsKept;
}

template <class Station>
int32_t KeptValues<Station>::stationsKept() const
{
    const std::lock_guard lock(mutex_);
    return stationsKept_;
}

template <class Station>
std::size_t KeptValues<Station>::bytes() const
{
    const std::lock_guard lock(mutex_);
    std::size_t total = kept_.size();
    for (const Pack& pack : packs_) {
        total += pack.bytes.size();
        for (const BodyVectors& v : pack.whole)
            total += v.valueBytes();
    }
    return total;
}

template <class Station>
void KeptValues<Station>::putBack(Pack& pack)
{
    PackReader in(pack.bytes.data(), pack.bytes.size());
    PackState state{pack.whole};
    int64_t k = 0;
    while (!in.atEnd()) {
        const uint64_t step = in.number();
        k += static_cast<int64_t>(step >> 1) ^ -static_cast<int64_t>(step & 1);
        Station* s = k >= 1 && k <= stations_.ubound() ? &stations_[static_cast<int32_t>(k)] : nullptr;
        Before<Station>::putBack(in, state, s);
    }
}

template <class Station>
void KeptValues<Station>::putBack()
{
    const std::lock_guard lock(mutex_);
    // Each station is kept in one pack only.
    parallelFor(0, static_cast<int32_t>(packs_.size()), [this](int32_t p) { putBack(packs_[static_cast<std::size_t>(p)]); }, 1);
}

template class KeptValues<Measurement>;
template class KeptValues<MagMeasurement>;

} // namespace veltrano
