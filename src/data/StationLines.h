// What every reader of stations shares: how many stations it takes, what a field must hold
// to be a number, and the tally of lines it could not use, told once per kind.
#pragma once

#include "data/DelimitedText.h"
#include "platform/KeyedLines.h"

#include "model/NumberText.h"
#include "model/OneBased.h"
#include "model/Station.h"
#include "model/ThreadPool.h"

#include <QString>
#include <QStringList>

#include <algorithm>

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace veltrano {

// The most stations a reader takes from one file: the count field's own limit.
constexpr int32_t mostStationsRead = 100000;

// A field of a data file's station line: an empty one reads 0; false, with the value left
// as it was, when it holds anything but a number (as typedNumber reads a field: the whole of
// it, blanks aside).
bool fileNumber(std::string_view field, double& value);

// The text "1 line" or "n lines".
QString linesText(long long n);

// The lines a read could not use, counted by why, in the order the reasons were first met.
class LineTally {
public:
    void add(const QString& why, long long lines = 1);
    long long total() const { return total_; }
    const std::vector<std::pair<QString, long long>>& reasons() const { return reasons_; }
    // One message: how many lines were skipped, then one line per reason, "n lines" + why.
    // Empty when none was.
    QString message() const;

private:
    std::vector<std::pair<QString, long long>> reasons_;
    long long total_ = 0;
};

// The lines of a file named by their numbers (from 1, in file order): "line 3", "lines 3 and 7",
// "lines 3, 7 and 9"; of more than ten the first ten and how many more.
QString lineNumbersText(const std::vector<int64_t>& lines);

// What a station that cannot be computed where it lies could not compute: "the gravity anomaly",
// "the magnetic anomaly" (the anomaly, of a kind not known).
QString anomalyWords(FailedCalculation::Anomaly anomaly);

// Room for the stations a file's count line announces, at most mostStationsRead (and one
// more for a 1-based list's element 0), so that they are not moved again and again as the
// list grows; a count that is wrong costs nothing but the room.
template <typename Station>
void reserveStations(std::vector<Station>& stations, int32_t count, std::size_t elementZero = 0)
{
    if (count > 0)
        stations.reserve(static_cast<std::size_t>(std::min(count, mostStationsRead)) + elementZero);
}

// Said after a read that reached mostStationsRead with stations still to come.
QString stationLimitMessage();

// The one message after stations were read from a file, naming it: that no station was read
// (when none was) or that not everything could be, then the problems met, one a line. Empty
// when stations were read and there is nothing to say.
QString stationFileMessage(const QString& path, bool noneRead, const QStringList& problems);

// A line of a data file as read on its own, before the reader counts it.
template <class Record>
struct StationLine {
    enum class Kind : uint8_t {
        Other,        // a line of another kind: passed over
        OtherStation, // a station line of the other kind of stations: passed over
        Count,        // the count line, with its number
        TooShort,     // a station line with too few fields
        NotNumbers,   // a station line with a field that is no number
        Station,      // a station line, with its station
    };
    Kind kind = Kind::Other;
    int32_t count = 0;
    Record station;
};

// What the gravity and magnetic data files' readers tally as they read, and the messages
// it gives rise to, one for each kind of problem, with its count.
//
// A count line counts the station lines after it, up to the next count line: the reader's
// count is the last count line's, passed over the one that counts only the other kind's
// stations (a file may hold both kinds, each with its count line). In a file of one kind of
// stations the last count line counts.
struct DataFileTally {
    int32_t count = 0;          // the count line's number
    bool negativeCount = false;
    long long tooShort = 0;     // station lines with too few fields
    long long notNumbers = 0;   // station lines with a field that is no number
    bool full = false;          // mostStationsRead reached with stations still to come

    long long skipped() const { return tooShort + notNumbers; }
    // Once every line was taken: the count line read last counts, or not (endCount).
    void end() { endCount(); }
    // `kind` names the measurements ("gravity", "magnetic"); `read` counts the stations read.
    std::vector<QString> messages(const char* kind, long long read) const;
    // Said of the station lines (their numbers in the file) left out because their stations
    // cannot be computed where they lie.
    static QString notComputedMessage(const char* kind, const std::vector<int64_t>& lines, const QString& body = {});

    // Counts a line read on its own, in the file's order: a count line (`reserve` making room
    // for its stations), a line skipped, or a station, handed to `keep` while fewer than
    // mostStationsRead were read (`read`); false once the reader takes no more.
    template <class Record, class Reserve, class Keep>
    bool take(StationLine<Record>& line, std::size_t read, Reserve reserve, Keep keep)
    {
        using Kind = typename StationLine<Record>::Kind;
        switch (line.kind) {
        case Kind::Other:
            return true;
        case Kind::OtherStation:
            otherStationsCounted = true;
            return true;
        case Kind::Count:
            endCount();
            lastCount = line.count;
            if (line.count >= 1)
                reserve(line.count);
            return true;
        case Kind::TooShort:
            ownStationsCounted = true;
            ++tooShort;
            return true;
        case Kind::NotNumbers:
            ownStationsCounted = true;
            ++notNumbers;
            return true;
        case Kind::Station:
            ownStationsCounted = true;
            break;
        }
        if (read >= static_cast<std::size_t>(mostStationsRead)) {
            full = true;
            return false;
        }
        keep(std::move(line.station));
        return true;
    }

private:
    // The count line read last, and the station lines after it so far.
    std::optional<int32_t> lastCount;
    bool ownStationsCounted = false;
    bool otherStationsCounted = false;
    // The count line read last becomes the count unless only the other kind's stations follow it.
    void endCount()
    {
        if (lastCount && !(otherStationsCounted && !ownStationsCounted)) {
            count = *lastCount;
            if (count < 1)
                negativeCount = true;
        }
        lastCount.reset();
        ownStationsCounted = false;
        otherStationsCounted = false;
    }
};

// Reads a batch of lines: each by read(line, into) on all cores (a read looks at its line
// alone), then hands them to take in order, on this thread, while it returns true; false once
// it returned false. `read` keeps its lines in `into` for the next batch.
template <class Line, class Read, class Take>
bool takeReadLines(const std::vector<std::string_view>& lines, std::vector<Line>& into, Read read, Take take)
{
    into.resize(lines.size());
    parallelFor(
        0, static_cast<int32_t>(lines.size()),
        [&](int32_t i) {
            Line& line = into[static_cast<std::size_t>(i)];
            line = Line{};
            read(lines[static_cast<std::size_t>(i)], line);
        },
        64);
    for (Line& line : into)
        if (!take(line))
            return false;
    return true;
}

// The start of reading a data file's line on its own: its fields split at the commas (at most
// `most`: those a station line uses and one more, to tell a line with errors from a longer
// one); a count line, an `otherKey` station line (the other kind's), or a `key` station line
// with fewer than `least` fields, marked so in `line`. True for a station line to read on, in
// `fields`.
template <class Record>
bool stationLineFields(std::string_view text, const char* key, const char* otherKey, std::size_t least,
    std::size_t most, std::vector<std::string_view>& fields, StationLine<Record>& line)
{
    using Kind = typename StationLine<Record>::Kind;
    splitDelimited(text, ",", most, fields);
    if (isKey(fields[0], "NumberMeasurements")) {
        line.kind = Kind::Count;
        line.count = toInt32(fields.size() > 1 ? Val(fields[1]) : 0.0);
        return false;
    }
    if (isKey(fields[0], otherKey)) {
        line.kind = Kind::OtherStation;
        return false;
    }
    if (!isKey(fields[0], key))
        return false;
    if (fields.size() < least) {
        line.kind = Kind::TooShort;
        return false;
    }
    return true;
}

// What a data file holds, read whole before any window changes.
template <class Station>
struct StationFileContents {
    // In file order, with no owner and nothing calculated yet; element 0 holds nothing.
    OneBased<Station> stations;
    // The file's line (from 1) each station came from: lines[k - 1] for station k.
    std::vector<int64_t> lines;
    // The messages to show, one for each kind of problem.
    std::vector<QString> messages;
    // The station lines skipped; when some were and no station was read, the window keeps
    // the stations it had.
    long long skipped = 0;
};

// Reads a data file of stations line by line. Lines of other records (a model's, the other
// kind of stations', blank ones) are passed over; Format::read reads a line on its own; the
// count line is checked against the stations read (DataFileTally tells which counts). Each kind of problem is told once, with its count
// (Format::measurements names the stations). At most mostStationsRead stations are read.
template <class Station, class Format>
class StationFileReader {
public:
    using Line = StationLine<Station>;

    // Reads a batch of lines in order (their stations made on all cores); false once the
    // reader takes no more.
    bool take(const std::vector<std::string_view>& lines)
    {
        return takeReadLines(lines, lines_, &Format::read, [this](Line& line) {
            ++lineNumber_;
            return tally_.take(
                line, static_cast<std::size_t>(read_.stations.ubound()),
                // and element 0, no station's
                [this](int32_t count) {
                    reserveStations(read_.stations.storage(), count, 1);
                    read_.lines.reserve(static_cast<std::size_t>(std::min(count, mostStationsRead)));
                },
                [this](Station&& s) {
                    read_.stations.append(std::move(s));
                    read_.lines.push_back(lineNumber_);
                });
        });
    }
    // The stations and the messages, once every line was taken.
    StationFileContents<Station> finish()
    {
        tally_.end();
        read_.messages = tally_.messages(Format::measurements, read_.stations.ubound());
        read_.skipped = tally_.skipped();
        return std::move(read_);
    }

private:
    StationFileContents<Station> read_;
    std::vector<Line> lines_; // the batch's lines, kept for the next batch
    DataFileTally tally_;
    int64_t lineNumber_ = 0; // of the line taken last
};

} // namespace veltrano
