/*
 * Decides which knobs each page shows. A fixed rule table says where each parameter's knob
 * appears, and for the algorithm-dependent knobs a per-algorithm row of flags is read through a
 * member pointer. controlVisibility applies every rule to one page and algorithm, and parameters
 * absent from the table stay false.
 */
#include "ControlVisibility.h"

#include "Algorithms.h"

namespace
{
namespace P = ParameterNumber;

// Where a knob appears. Parameters without a rule are never shown: they are set through the
// click regions, or by the host alone.
enum class Shown
{
    onEveryPage,
    onSideChainPages,
    onExpertPages,
    onExpertPagesByAlgorithm,
};

struct ControlRule
{
    int parameter;
    Shown shown;
    // This is null for the other rules. isShown dereferences it only for onExpertPagesByAlgorithm,
    // so those rules need a non-null pointer.
    bool AlgorithmControls::*algorithmFlag; // only for onExpertPagesByAlgorithm
};

constexpr ControlRule controlRules[] = {
    { P::inputGain, Shown::onEveryPage, nullptr },
    { P::mixWet, Shown::onEveryPage, nullptr },
    { P::outputGain, Shown::onEveryPage, nullptr },
    { P::sideChainGain, Shown::onSideChainPages, nullptr },
    { P::stereoLink, Shown::onExpertPages, nullptr },
    { P::feedback, Shown::onExpertPages, nullptr },
    { P::feedbackTilt, Shown::onExpertPages, nullptr },
    { P::ceiling, Shown::onExpertPages, nullptr },
    { P::attackTime, Shown::onExpertPagesByAlgorithm, &AlgorithmControls::attack },
    { P::releaseTime, Shown::onExpertPagesByAlgorithm, &AlgorithmControls::release },
    { P::kappa, Shown::onExpertPagesByAlgorithm, &AlgorithmControls::kappa },
    { P::gamma, Shown::onExpertPagesByAlgorithm, &AlgorithmControls::gamma },
    { P::lambda, Shown::onExpertPagesByAlgorithm, &AlgorithmControls::lambda },
    { P::theta, Shown::onExpertPagesByAlgorithm, &AlgorithmControls::theta },
};

bool isShown(const ControlRule& rule, EditorPage page, const AlgorithmControls& controls)
{
    switch (rule.shown)
    {
        case Shown::onEveryPage: return true;
        case Shown::onSideChainPages: return isSideChainPage(page);
        case Shown::onExpertPages: return isExpertPage(page);
        case Shown::onExpertPagesByAlgorithm: return isExpertPage(page) && controls.*rule.algorithmFlag;
    }
    // Reached only for a value outside the enum.
    return false;
}
} // namespace

std::vector<AlgorithmControls> makeAlgorithmControls()
{
    // algorithm, then the knobs kappa, gamma, lambda, theta, attack, release
    namespace A = Algorithm;
    // For example, blackScholes offers all four curve knobs but neither time knob, while logLin
    // offers neither kappa nor gamma.
    return {
        { A::classic, true, false, false, true, true, true },      { A::analog, true, false, false, true, true, true },
        { A::blackScholes, true, true, true, true, false, false }, { A::log2, true, true, true, true, true, true },
        { A::linear, true, true, true, true, true, true },         { A::linLog, true, true, false, true, true, true },
        { A::logLin, false, false, true, true, true, true },       { A::chaos, true, true, true, true, true, true },
    };
}

AlgorithmControls findAlgorithmControls(int algorithm)
{
    // Builds the vector anew on every call and scans it; the first row with the number wins.
    for (const auto& row : makeAlgorithmControls())
        if (row.algorithm == algorithm)
            return row;
    return { algorithm, false, false, false, false, false, false };
}

bool isExpertControl(int parameter) noexcept
{
    // The first rule for the parameter decides. A parameter without a rule, or one shown on every
    // page or on the side-chain pages, is not an expert control.
    for (const auto& rule : controlRules)
        if (rule.parameter == parameter)
            return rule.shown == Shown::onExpertPages || rule.shown == Shown::onExpertPagesByAlgorithm;
    return false;
}

ControlVisibility controlVisibility(EditorPage page, int algorithm)
{
    const auto controls = findAlgorithmControls(algorithm);
    ControlVisibility visibility;

    // Indexes sliders by parameter number, so every rule's parameter must be below
    // ParameterNumber::count.
    for (const auto& rule : controlRules)
        visibility.sliders[(std::size_t) rule.parameter] = isShown(rule, page, controls);

    // The level-history display shows on both expert pages, whatever the algorithm.
    visibility.screen = isExpertPage(page);
    return visibility;
}
