#pragma once
// Without libFuzzer a fuzz target is a plain program that replays the inputs named on its
// command line, so every build (GCC included) runs the saved corpus through ctest.

#include <fstream>
#include <iostream>
#include <sstream>

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        const std::string s = ss.str();
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
    }
    std::cout << "replayed " << (argc - 1) << " inputs\n";
    return 0;
}
