// Runs a fuzz target once over kept inputs, without libFuzzer: every file named,
// and every file in every folder named (sorted, so a replay is always the same).
#include "FuzzSupport.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

// Each argument becomes a list of files, and each file goes through the target's entry point in
// this one process, so state a target keeps carries over between inputs. The weak declaration lets
// a target leave the initializer out: its address is then null and main skips the call.
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

int replay(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::cerr << "cannot read " << file << "\n";
        return 1;
    }
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Written before the run, so when a failed property aborts the process the last such line
    // names the input.
    std::cerr << "replaying " << file.filename().string() << " (" << bytes.size() << " bytes)\n";
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);
    int failures = 0;
    int inputs = 0;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path path(argv[i]);
        std::vector<std::filesystem::path> files;
        if (std::filesystem::is_directory(path)) {
            // Subfolders are not entered.
            for (const auto& entry : std::filesystem::directory_iterator(path))
                if (entry.is_regular_file())
                    files.push_back(entry.path());
            std::sort(files.begin(), files.end());
        } else {
            // A path that does not exist also lands here, and replay counts it as a failure.
            files.push_back(path);
        }
        for (const auto& file : files) {
            failures += replay(file);
            ++inputs;
        }
    }
    // An empty folder must not pass as a successful replay.
    if (inputs == 0) {
        std::cerr << "no inputs to replay\n";
        return 1;
    }
    std::cerr << inputs << " inputs replayed\n";
    return failures == 0 ? 0 : 1;
}
