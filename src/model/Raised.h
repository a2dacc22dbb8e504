// A flag raised for the life of a scope: while the program itself fills a list,
// the list's commits do nothing, and the flag comes down on every way out.
#pragma once

namespace veltrano {

// Sets `flag` on construction and clears it when the object goes, an exception
// included; lower() clears it sooner. Clearing (rather than restoring what was
// there) is what the windows' lists rely on.
class Raised {
public:
    explicit Raised(bool& flag) : flag_(&flag) { *flag_ = true; }
    ~Raised() { lower(); }
    Raised(const Raised&) = delete;
    Raised& operator=(const Raised&) = delete;

    // Clears the flag now; the end of the scope then leaves it as it is.
    void lower()
    {
        if (flag_)
            *flag_ = false;
        flag_ = nullptr;
    }

private:
    bool* flag_;
};

} // namespace veltrano
