// A model file's lines read one after the other as they come from the file, holding nothing of
// a line once it is read: the bodies they make, the bounds and field lines they give, and what
// could not be read. It counts the bodies and vertices as they come, so that its caller may
// stop as soon as they would take more memory than allowed; it changes no model.
#pragma once

#include "document/ModelState.h"

#include "model/Body.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace veltrano {

class ModelLineReader {
public:
    // The bodies' vertices are put into the display unit of `distanceUnit` metres.
    explicit ModelLineReader(double distanceUnit);
    ~ModelLineReader();
    ModelLineReader(const ModelLineReader&) = delete;
    ModelLineReader& operator=(const ModelLineReader&) = delete;

    // The file's next line, without its line end.
    void take(std::string_view line);
    // The file ended: a body whose vertex lines ran to its end keeps those read.
    void finish();

    // The lines read, the body lines among them and the vertex lines read into a body so far.
    int64_t lines() const { return lines_; }
    int64_t bodiesBegun() const { return bodiesBegun_; }
    int64_t verticesRead() const { return verticesRead_; }

    // The bodies read (once finished), their polygons in the display unit; taken whole.
    BodyList takeBodies();
    // The bounds the file gives, in metres: unset where it gives none.
    std::optional<double> leftEdge() const { return left_; }
    std::optional<double> rightEdge() const { return right_; }
    std::optional<double> bottom() const { return bottom_; }
    // The profile's azimuth the file gives, in radians.
    std::optional<double> azimuth() const { return azimuth_; }
    // The ambient field the file's field lines give, from `ambient`: with a Latitude line, that
    // latitude's dipole field (as when a latitude is typed in); with three or more of the other
    // field lines, their field and the latitude a later switch to latitude mode shows. None
    // when the file gives no field.
    std::optional<AmbientField> field(AmbientField ambient) const;
    // The bodies read (by their places among them, 1 the first) that the model did not take, as
    // the stations cannot compute them: counted among what could not be read.
    void refuse(const std::vector<int32_t>& bodies);
    // What of the file could not be read, in one message naming it; empty when it was read whole.
    QString problems(const QString& path) const;

private:
    struct State;
    struct Line;
    void endBody(bool endedEarly);
    // A line read for itself: its key says what it does.
    void readLine(std::string_view text);
    // A body line begins a body, whose vertex lines follow; a colour line colours the body read last.
    void beginBody(const Line& line);
    void readColour(const Line& line);

    std::unique_ptr<State> state_;
    int64_t lines_ = 0;
    int64_t bodiesBegun_ = 0;
    int64_t verticesRead_ = 0;
    std::optional<double> left_;
    std::optional<double> right_;
    std::optional<double> bottom_;
    std::optional<double> azimuth_;
};

} // namespace veltrano
