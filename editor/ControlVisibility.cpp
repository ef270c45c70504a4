#include "ControlVisibility.h"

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

bool isShown(const ControlRule& rule, int page, const AlgorithmControls& controls)
{
    switch (rule.shown)
    {
        case Shown::onEveryPage: return true;
        case Shown::onSideChainPages: return isSideChainPage(page);
        case Shown::onExpertPages: return isExpertPage(page);
        case Shown::onExpertPagesByAlgorithm: return isExpertPage(page) && controls.*rule.algorithmFlag;
    }
    return false;
}
} // namespace

std::vector<AlgorithmControls> makeAlgorithmControls()
{
    // algorithm, then the knobs kappa, gamma, lambda, theta, attack, release
    return {
        { 1, true, false, false, true, true, true },  { 6, true, false, false, true, true, true },
        { 15, true, true, true, true, false, false }, { 2, true, true, true, true, true, true },
        { 3, true, true, true, true, true, true },    { 4, true, true, false, true, true, true },
        { 5, false, false, true, true, true, true },  { 7, true, true, true, true, true, true },
    };
}

AlgorithmControls findAlgorithmControls(int algorithm)
{
    for (const auto& row : makeAlgorithmControls())
        if (row.algorithm == algorithm)
            return row;
    return { algorithm, false, false, false, false, false, false };
}

ControlVisibility controlVisibility(int page, int algorithm)
{
    const auto controls = findAlgorithmControls(algorithm);
    ControlVisibility visibility;

    for (const auto& rule : controlRules)
        visibility.sliders[(std::size_t) rule.parameter] = isShown(rule, page, controls);

    visibility.screen = isExpertPage(page);
    return visibility;
}
