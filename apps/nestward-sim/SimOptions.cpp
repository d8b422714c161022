/*
 * Walks the arguments once from left to right, filling a SimOptions that starts from its defaults,
 * and stops at the first argument it cannot accept. A flag given twice keeps its last value.
 */
#include "SimOptions.h"

#include "platform/core/NumberText.h"

#include <cmath>

namespace nw::sim {

Result<SimOptions, std::string> ParseSimOptions(const std::vector<std::string>& args) {
    SimOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (flag == "--android") {
            options.android = true;
            continue;
        }
        if (flag == "--mirror") {
            options.mirror = true;
            continue;
        }
        // Names are checked before values, so an unknown last argument is reported as unknown, not
        // as lacking a value. The check also leaves --seed as the one flag for the final else
        // below.
        if (flag != "--packaged" && flag != "--data" && flag != "--script" && flag != "--frames" &&
            flag != "--dt" && flag != "--seed") {
            return Fail("unknown argument \"" + flag + "\"");
        }
        if (i + 1 >= args.size()) {
            return Fail(flag + " needs a value");
        }
        // The step past the value keeps the loop from reading it as a flag; whatever stands there
        // is taken, "-" included.
        const std::string& value = args[++i];
        if (flag == "--packaged") {
            options.packaged = value;
        } else if (flag == "--data") {
            options.data = value;
        } else if (flag == "--script") {
            options.script = value;
        } else if (flag == "--frames") {
            std::int64_t frames = 0;
            if (!ParseNumber(value, frames) || frames < 0) {
                return Fail("--frames takes a whole number from 0 up, not \"" + value + "\"");
            }
            options.frames = frames;
        } else if (flag == "--dt") {
            float dt = 0.0f;
            // NaN is false in both range comparisons, so isfinite has to turn it away.
            if (!ParseNumber(value, dt) || !std::isfinite(dt) || dt <= 0.0f || dt > 1.0f) {
                return Fail("--dt takes seconds above 0 and at most 1, not \"" + value + "\"");
            }
            options.dt = dt;
        } else {
            std::uint32_t seed = 0;
            if (!ParseNumber(value, seed)) {
                return Fail("--seed takes a whole number from 0 to 4294967295, not \"" + value +
                            "\"");
            }
            options.seed = seed;
        }
    }
    return options;
}

}  // namespace nw::sim
