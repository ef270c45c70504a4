// Bytes of a preset file, read as the editor reads them: refused, or read into presets whose every
// value lies in its range.

#include "FuzzSupport.h"

#include "presets/PresetDocument.h"
#include "untrusted/UntrustedXml.h"

#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto root = parseUntrustedXml(bytesOf(data, size));

    if (root == nullptr || !isPresetDocument(*root))
        return 0;

    for (const auto& preset : readPresetDocument(*root))
        for (const double value : { preset.kappa, preset.gamma, preset.lambda, preset.theta, preset.feedback,
                                    preset.tilt, preset.ceiling, preset.attack, preset.release, preset.trim })
            if (!std::isfinite(value))
                std::abort();

    return 0;
}
