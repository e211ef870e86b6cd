// Runs a fuzz target on a fixed set of inputs inside the test suite: every file of the corpus folder given
// as the first argument, then deterministic mutations of them (same seed every run, so a failure repeats).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace {

std::vector<std::string> readCorpus(const char *folder)
{
    std::vector<std::string> inputs;
    if (!folder || !std::filesystem::is_directory(folder))
        return inputs;
    std::vector<std::filesystem::path> paths;
    for (const auto &entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file())
            paths.push_back(entry.path());
    std::sort(paths.begin(), paths.end());
    for (const auto &path : paths) {
        std::ifstream in(path, std::ios::binary);
        inputs.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return inputs;
}

std::string mutate(std::string input, std::mt19937 &random)
{
    const int edits = 1 + static_cast<int>(random() % 8);
    for (int i = 0; i < edits; ++i) {
        const size_t at = input.empty() ? 0 : random() % (input.size() + 1);
        switch (random() % 4) {
        case 0: // insert a byte
            input.insert(input.begin() + static_cast<long>(at), static_cast<char>(random() % 256));
            break;
        case 1: // erase a byte
            if (at < input.size())
                input.erase(at, 1);
            break;
        case 2: // flip a byte
            if (at < input.size())
                input[at] = static_cast<char>(random() % 256);
            break;
        default: // duplicate a stretch
            if (at < input.size())
                input.insert(at, input.substr(at, random() % 32));
            break;
        }
    }
    return input;
}

} // namespace

int main(int argc, char **argv)
{
    std::vector<std::string> corpus = readCorpus(argc > 1 ? argv[1] : nullptr);
    if (corpus.empty())
        corpus.emplace_back();
    for (const std::string &input : corpus)
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(input.data()), input.size());

    std::mt19937 random(20261215);
    const int rounds = 3000;
    for (int i = 0; i < rounds; ++i) {
        const std::string input = mutate(corpus[random() % corpus.size()], random);
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(input.data()), input.size());
    }
    std::printf("%zu corpus inputs and %d mutations ran\n", corpus.size(), rounds);
    return 0;
}
