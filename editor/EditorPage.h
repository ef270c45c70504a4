#pragma once

#include <array>
#include <cstddef>

// The pages of the window, in the order of their pictures; each has a background picture of its
// own. A page is never a number: tables by page are indexed through pageIndex alone.
enum class EditorPage : int
{
    main,
    expert,
    expertBlackScholes, // the expert page while the Black-Scholes algorithm is chosen
    sidechain,          // the side-chain page while the side-chain input carries signal
    sidechainInactive,  // the side-chain page while it does not
    settings,
    credits,
};

constexpr int editorPageCount = 7;

constexpr std::array<EditorPage, editorPageCount> allEditorPages {
    EditorPage::main,
    EditorPage::expert,
    EditorPage::expertBlackScholes,
    EditorPage::sidechain,
    EditorPage::sidechainInactive,
    EditorPage::settings,
    EditorPage::credits,
};

// The page's place in tables that hold one entry per page, in the order above.
constexpr std::size_t pageIndex(EditorPage page) noexcept
{
    return (std::size_t) page;
}

// A table with one entry per page.
template <typename T> struct PerPage
{
    std::array<T, editorPageCount> entries {};

    constexpr T& operator[](EditorPage page) noexcept { return entries[pageIndex(page)]; }
    constexpr const T& operator[](EditorPage page) const noexcept { return entries[pageIndex(page)]; }

    constexpr auto begin() const noexcept { return entries.begin(); }
    constexpr auto end() const noexcept { return entries.end(); }
};
