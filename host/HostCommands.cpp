/*
 * Parses the command-line values the commands take and holds the helpers they share. These load a
 * plug-in and report why loading failed, apply named parameter values, print every parameter, and
 * turn a linear level into decibels.
 */
#include "CommandSupport.h"

#include <cmath>
#include <ostream>

std::optional<ParameterSetting> parseParameterSetting(const juce::String& text)
{
    const int split = text.lastIndexOfChar('=');
    // -1 means there is no '=', and 0 means the name before it is empty. The last '=' is used, so
    // a name may itself contain '='.
    if (split <= 0)
        return std::nullopt;
    const auto name = text.substring(0, split).trim();
    const auto number = parseNumber(text.substring(split + 1));
    if (name.isEmpty() || !number.has_value())
        return std::nullopt;
    return ParameterSetting { name, *number };
}

std::optional<std::vector<int>> parseBlockSizes(const juce::String& text)
{
    std::vector<int> sizes;
    for (const auto& item : juce::StringArray::fromTokens(text, ",", ""))
    {
        const auto trimmed = item.trim();
        // At most seven digits, so getIntValue stays within int; signs and spaces inside an item
        // are refused.
        if (!trimmed.containsOnly("0123456789") || trimmed.isEmpty() || trimmed.length() > 7)
            return std::nullopt;
        const int size = trimmed.getIntValue();
        // An item of "0" passes the digit check but is not a usable size.
        if (size <= 0)
            return std::nullopt;
        sizes.push_back(size);
    }
    if (sizes.empty())
        return std::nullopt;
    return sizes;
}

std::unique_ptr<HostedPlugin> loadForCommand(const juce::String& plugin, std::ostream& err)
{
    juce::String error;
    auto hosted = HostedPlugin::load(plugin, error);
    if (hosted == nullptr)
        err << "error: " << error << "\n";
    return hosted;
}

bool applySettings(HostedPlugin& plugin, const std::vector<ParameterSetting>& settings, std::ostream& out,
                   std::ostream& err)
{
    for (const auto& setting : settings)
    {
        // The first unknown name stops the run, and settings after it are not applied.
        if (!plugin.setParameter(setting.name, setting.value))
        {
            err << "error: the plug-in has no parameter named \"" << setting.name << "\"\n";
            return false;
        }
        // Prints the plug-in's own text for the value it took, which may differ from the number
        // asked for.
        out << "set \"" << setting.name << "\" to " << juce::String(setting.value) << ": now "
            << plugin.getParameterText(setting.name) << "\n";
    }
    return true;
}

void printParameterValues(HostedPlugin& plugin, std::ostream& out)
{
    for (const auto& parameter : plugin.parameters())
    {
        // The stored index picks the same parameter out of the instance's list, whose text is read
        // at its current value.
        auto* object = plugin.instance().getParameters()[parameter.index];
        out << juce::String(parameter.index).paddedLeft(' ', 3) << "  " << parameter.displayName.paddedRight(' ', 22)
            << object->getText(object->getValue(), 1024) << " " << parameter.label << "\n";
    }
}

juce::String formatDecibels(double linear)
{
    // 0.5 gives 20 × log10(0.5) = -6.02 dBFS; zero or negative levels give "-inf dBFS".
    return linear > 0.0 ? juce::String(20.0 * std::log10(linear), 2) + " dBFS" : juce::String("-inf dBFS");
}
