// murkhold: command line and start-up.
#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::printf("usage: murkhold [options]\n"
                        "  --help            show this help\n"
                        "  --version         show the version\n");
            return 0;
        }
        if (a == "--version") {
            std::printf("murkhold %s\n", MURKHOLD_VERSION);
            return 0;
        }
        std::fprintf(stderr, "murkhold: unknown option %s (try --help)\n", a.c_str());
        return 2;
    }
    return 0;
}
