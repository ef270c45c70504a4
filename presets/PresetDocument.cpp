#include "PresetDocument.h"

#include "SafeClamp.h"
#include "engine/Algorithms.h"
#include "untrusted/NumberText.h"

#include <array>
#include <map>
#include <optional>

namespace
{
const char* const rootTag = "SinewhorlPresets";
const char* const algorithmTag = "Algorithm";
const char* const presetTag = "Preset";
constexpr int maximumDescriptionLength = 30;

// One of a preset's ten values as it appears in the file. The order of the table is the order of
// the attributes in a written file.
struct PresetValueRule
{
    const char* attribute;
    double FactoryPreset::*field;
    double defaultValue;
    double lower;
    double upper;
};

const std::array<PresetValueRule, 10>& getPresetValueRules()
{
    // The ceiling's lower end is the parameter's own single-precision 0.1, so a clamped value
    // lands exactly on what the parameter can hold.
    static const std::array<PresetValueRule, 10> rules {
        PresetValueRule { "kappa", &FactoryPreset::kappa, 0.4, 0.0, 1.0 },
        PresetValueRule { "gamma", &FactoryPreset::gamma, 0.4, 0.0, 1.0 },
        PresetValueRule { "lambda", &FactoryPreset::lambda, 0.4, 0.0, 1.0 },
        PresetValueRule { "theta", &FactoryPreset::theta, 2.0, 1.0, 20.0 },
        PresetValueRule { "feedback", &FactoryPreset::feedback, 0.0, 0.0, 1.0 },
        PresetValueRule { "tilt", &FactoryPreset::tilt, 0.0, -12.0, 12.0 },
        PresetValueRule { "ceiling", &FactoryPreset::ceiling, 3.0, static_cast<double>(0.1f), 3.0 },
        PresetValueRule { "attack", &FactoryPreset::attack, 40.0, 0.0, 240.0 },
        PresetValueRule { "release", &FactoryPreset::release, 40.0, 0.0, 400.0 },
        PresetValueRule { "trim", &FactoryPreset::trim, 1.0, 0.1, 4.0 },
    };
    return rules;
}

juce::String getAlgorithmTypeName(int algorithm)
{
    return algorithmName(algorithm);
}

// Hand-edited files may spell a tag in any letter case; attribute names stay case-sensitive.
bool hasTag(const juce::XmlElement& element, const char* tag)
{
    return element.getTagName().equalsIgnoreCase(tag);
}

// The text of an attribute, or nothing when the element lacks it (an empty value is present).
std::optional<juce::String> findAttribute(const juce::XmlElement& element, const char* name)
{
    if (!element.hasAttribute(name))
        return std::nullopt;

    return element.getStringAttribute(name);
}

void addPresetElement(juce::XmlElement& group, const FactoryPreset& preset)
{
    auto* element = group.createNewChildElement(presetTag);
    element->setAttribute("id", preset.presetNumber);
    element->setAttribute("description", preset.description);

    for (const auto& rule : getPresetValueRules())
        element->setAttribute(juce::Identifier(rule.attribute), preset.*rule.field);
}

// Absent means 0; present text is read as the framework reads integers, but saturating: an id of
// twenty digits must not wrap round onto a real preset number.
int readIntegerAttribute(const juce::XmlElement& element, const char* name)
{
    if (const auto text = findAttribute(element, name))
        return readDecimalInteger(*text);

    return 0;
}

FactoryPreset readPresetElement(const juce::XmlElement& element, int algorithm)
{
    FactoryPreset preset {};
    preset.presetNumber = readIntegerAttribute(element, "id");
    preset.algorithm = algorithm;
    preset.description = element.getStringAttribute("description").substring(0, maximumDescriptionLength);

    for (const auto& rule : getPresetValueRules())
    {
        const auto text = findAttribute(element, rule.attribute);
        const auto value = text ? readDecimalNumber(*text) : rule.defaultValue;
        preset.*rule.field = safeClamp(value, rule.lower, rule.upper);
    }

    return preset;
}
} // namespace

std::unique_ptr<juce::XmlElement> makePresetDocument(const std::vector<FactoryPreset>& presets)
{
    auto root = std::make_unique<juce::XmlElement>(rootTag);
    root->setAttribute("version", "1.0");

    std::map<int, std::vector<FactoryPreset>> groups;

    for (const auto& preset : presets)
        groups[preset.algorithm].push_back(preset);

    for (const auto& [algorithm, members] : groups)
    {
        auto* group = root->createNewChildElement(algorithmTag);
        group->setAttribute("type", getAlgorithmTypeName(algorithm));
        group->setAttribute("id", algorithm);

        for (const auto& preset : members)
            addPresetElement(*group, preset);
    }

    return root;
}

bool isPresetDocument(const juce::XmlElement& root)
{
    return hasTag(root, rootTag);
}

std::vector<FactoryPreset> readPresetDocument(const juce::XmlElement& root)
{
    std::vector<FactoryPreset> presets;

    for (const auto* group : root.getChildIterator())
    {
        if (!hasTag(*group, algorithmTag))
            continue;

        const int algorithm = readIntegerAttribute(*group, "id");

        for (const auto* element : group->getChildIterator())
            if (hasTag(*element, presetTag))
                presets.push_back(readPresetElement(*element, algorithm));
    }

    return presets;
}
