// sinewhorl-host: loads a plug-in the way a host does and reports on it, renders audio through
// it, saves and restores its state, or opens its window. Plain text output; only the window
// needs a display.

#include "DisplayConnection.h"
#include "HostCommands.h"

#include <juce_events/juce_events.h>

#include <functional>
#include <iostream>

namespace
{
// Printed after every message from fail, and alone when the command or plug-in is missing.
const char* const usage = R"(usage:
  sinewhorl-host info BUNDLE
  sinewhorl-host render BUNDLE (--in in.wav | --signal NAME) [--seconds S] [--rate R] [--block B[,B...]]
                 [--set "Display Name=value"]... [--sidechain sc.wav | --sidechain-signal NAME] --out out.wav
  sinewhorl-host state-save BUNDLE [--set "Display Name=value"]... --out state.bin
  sinewhorl-host state-load BUNDLE state.bin
  sinewhorl-host editor BUNDLE [--seconds S] [--screenshot out.png] [--signal NAME]
BUNDLE is a .vst3 bundle path or an LV2 plug-in URI.
)";

// The arguments after the command and its plug-in, taken one by one.
class Arguments
{
public:
    // `first` is the index after the command and plug-in; main passes 3 because argv[0] is the
    // program, argv[1] the command and argv[2] the plug-in. `values` is main's argv, held without
    // copying, so this object must not outlive it.
    Arguments(int argc, char** argv, int first) : position(first), count(argc), values(argv) {}

    bool done() const { return position >= count; }
    // Precondition: done() is false. The position moves past the argument returned.
    juce::String next() { return juce::String::fromUTF8(values[position++]); }

    // The value that follows an option, or nothing when the option ends the line.
    std::optional<juce::String> valueFor(const juce::String& option)
    {
        // A trailing option such as a final "--out" is reported here with only an "error:" line.
        // Every caller turns the empty result into exit status 2 without printing the usage text.
        if (done())
        {
            std::cerr << "error: " << option << " needs a value\n";
            return std::nullopt;
        }
        return next();
    }

private:
    int position;
    int count;
    char** values;
};

// Always answers false, so parse helpers can end with `return fail(...)`; the usage text follows
// the message on standard error.
bool fail(const juce::String& message)
{
    std::cerr << "error: " << message << "\n" << usage;
    return false;
}

// Exit status 2 marks a command-line mistake, the same status the handlers return when a parser
// reports through fail.
int usageError(const juce::String& message)
{
    fail(message);
    return 2;
}

// Reads "--option value" pairs to the end of the line; `apply` takes each pair and answers false,
// having said why, when it cannot.
bool readOptionPairs(Arguments& arguments,
                     const std::function<bool(const juce::String& option, const juce::String& value)>& apply)
{
    // Options are taken in pairs and applied in command-line order. The loop stops at the first
    // pair the callback refuses, and the rest of the line goes unread.
    while (!arguments.done())
    {
        const auto option = arguments.next();
        const auto value = arguments.valueFor(option);
        if (!value.has_value() || !apply(option, *value))
            return false;
    }
    return true;
}

bool parseSetting(const juce::String& text, std::vector<ParameterSetting>& settings)
{
    // Each accepted --set is appended, so repeated --set options all reach the request, in the
    // order given.
    const auto setting = parseParameterSetting(text);
    if (!setting.has_value())
        return fail("--set wants \"Display Name=number\", got \"" + text + "\"");
    settings.push_back(*setting);
    return true;
}

bool parseSignal(const juce::String& text, std::optional<SignalKind>& kind)
{
    // The result is stored even when the name is unknown, so a failed --signal leaves the request
    // without a signal. The error lists every known name, joined by commas.
    kind = findSignalKind(text);
    if (kind.has_value())
        return true;
    juce::StringArray names;
    for (const auto& entry : signalNames())
        names.add(entry.name);
    return fail("unknown signal \"" + text + "\"; known: " + names.joinIntoString(", "));
}

bool parsePositiveNumber(const juce::String& option, const juce::String& text, double& value)
{
    // After trimming, only digits and dots pass, so "-1", "+2" and "1e3" are refused. "0" and
    // "0.0" pass the character test but fail value > 0, while "2.5" yields 2.5.
    value = text.getDoubleValue();
    if (text.trim().containsOnly("0123456789.") && value > 0.0)
        return true;
    return fail(option + " wants a positive number, got \"" + text + "\"");
}

bool parseRenderOption(const juce::String& option, Arguments& arguments, RenderRequest& request)
{
    // Every render option takes a value, so the value is fetched before the name is checked; an
    // unknown option still consumes the argument after it.
    const auto value = arguments.valueFor(option);
    if (!value.has_value())
        return false;
    // Resolved against the working directory for every option, but only --in, --sidechain and
    // --out use it.
    const auto file = juce::File::getCurrentWorkingDirectory().getChildFile(*value);

    if (option == "--in")
        request.inputFile = file;
    else if (option == "--signal")
        return parseSignal(*value, request.inputSignal);
    else if (option == "--seconds")
        return parsePositiveNumber(option, *value, request.seconds);
    else if (option == "--rate")
    {
        // Parsed into a local, so request.sampleRate is assigned only after the value has been
        // accepted.
        double rate = 0.0;
        if (!parsePositiveNumber(option, *value, rate))
            return false;
        request.sampleRate = rate;
    }
    else if (option == "--block")
    {
        // parseBlockSizes decides what is valid; "512,64,1000", for example, is accepted and gives
        // three sizes.
        const auto sizes = parseBlockSizes(*value);
        if (!sizes.has_value())
            return fail("--block wants positive sizes such as 512 or 512,64,1000, got \"" + *value + "\"");
        request.blockSizes = *sizes;
    }
    else if (option == "--set")
        return parseSetting(*value, request.settings);
    else if (option == "--sidechain")
        request.sideChainFile = file;
    else if (option == "--sidechain-signal")
        return parseSignal(*value, request.sideChainSignal);
    else if (option == "--out")
        request.output = file;
    else
        return fail("unknown option " + option);
    return true;
}

int render(const juce::String& plugin, Arguments& arguments)
{
    // Options may come in any order; how they combine is checked only after the whole line is
    // read.
    RenderRequest request;
    request.plugin = plugin;
    while (!arguments.done())
        if (!parseRenderOption(arguments.next(), arguments, request))
            return 2;

    // Equal presence means both or neither was given, so "--in a.wav --signal sine" and a line
    // with no input both stop here.
    if (request.inputFile.has_value() == request.inputSignal.has_value())
        return usageError("render wants exactly one of --in and --signal");
    if (request.sideChainFile.has_value() && request.sideChainSignal.has_value())
        return usageError("render wants at most one of --sidechain and --sidechain-signal");
    // A default-constructed File means --out was never given.
    if (request.output == juce::File())
        return usageError("render wants --out");
    return runRender(request, std::cout, std::cerr);
}

int stateSave(const juce::String& plugin, Arguments& arguments)
{
    StateSaveRequest request;
    request.plugin = plugin;
    // The lambda fills the request by reference while readOptionPairs walks the line. --set may
    // repeat, and --out keeps the last path given.
    const bool read = readOptionPairs(arguments,
                                      [&request](const juce::String& option, const juce::String& value)
                                      {
                                          if (option == "--set")
                                              return parseSetting(value, request.settings);
                                          if (option != "--out")
                                              return fail("unknown option " + option);
                                          request.output = juce::File::getCurrentWorkingDirectory().getChildFile(value);
                                          return true;
                                      });
    if (!read)
        return 2;
    if (request.output == juce::File())
        return usageError("state-save wants --out");
    return runStateSave(request, std::cout, std::cerr);
}

int stateLoad(const juce::String& plugin, Arguments& arguments)
{
    if (arguments.done())
        return usageError("state-load wants a state file");
    // Exactly one argument, the state file, must follow the plug-in; it is resolved against the
    // working directory.
    const StateLoadRequest request { plugin, juce::File::getCurrentWorkingDirectory().getChildFile(arguments.next()) };
    if (!arguments.done())
        return usageError("state-load takes no further arguments");
    return runStateLoad(request, std::cout, std::cerr);
}

int editor(const juce::String& plugin, Arguments& arguments)
{
    EditorRequest request;
    request.plugin = plugin;
    // No editor option is required, so runEditor receives whatever was read, including nothing.
    const bool read = readOptionPairs(arguments,
                                      [&request](const juce::String& option, const juce::String& value)
                                      {
                                          if (option == "--seconds")
                                              return parsePositiveNumber(option, value, request.seconds);
                                          if (option == "--signal")
                                              return parseSignal(value, request.signal);
                                          if (option != "--screenshot")
                                              return fail("unknown option " + option);
                                          request.screenshot =
                                              juce::File::getCurrentWorkingDirectory().getChildFile(value);
                                          return true;
                                      });
    return read ? runEditor(request, std::cout, std::cerr) : 2;
}

int dispatch(const juce::String& command, const juce::String& plugin, Arguments& arguments)
{
    // info accepts nothing after the plug-in; any further argument is a usage error.
    if (command == "info")
        return arguments.done() ? runInfo({ plugin }, std::cout, std::cerr) : usageError("info takes one argument");
    if (command == "render")
        return render(plugin, arguments);
    if (command == "state-save")
        return stateSave(plugin, arguments);
    if (command == "state-load")
        return stateLoad(plugin, arguments);
    if (command == "editor")
        return editor(plugin, arguments);
    // Commands are compared exactly, so letter case matters.
    return usageError("unknown command " + command);
}
} // namespace

int main(int argc, char** argv)
{
    // Fewer than three arguments means the command or plug-in is missing. Only the usage text is
    // printed, with no "error:" line.
    if (argc < 3)
    {
        std::cerr << usage;
        return 2;
    }

    // Opening windows needs Xlib prepared before the framework touches it.
    if (juce::String(argv[1]) == "editor")
        prepareDisplayConnection();

    // Initialises the framework for the whole command and shuts it down when main returns. The
    // display preparation above must happen before this line.
    const juce::ScopedJuceInitialiser_GUI juce;
    Arguments arguments(argc, argv, 3);
    // The command and plug-in are decoded as UTF-8, and option parsing starts at argv[3].
    return dispatch(juce::String::fromUTF8(argv[1]), juce::String::fromUTF8(argv[2]), arguments);
}
