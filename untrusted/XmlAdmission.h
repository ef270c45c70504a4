#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <string_view>

// Deepest element nesting admitted. The files we write need three levels; the framework's parser
// recurses once per level, so an absurdly deep file would overflow the stack.
constexpr int maximumXmlNesting = 64;

// Distinct element and attribute names admitted in one document; ours use at most sixteen. The
// framework keeps every name in one process-wide sorted table, where each new name costs time in
// proportion to the table's size.
constexpr int maximumXmlNames = 256;

// The framework's parser copies an attribute's whole text once per reference in it (its strings
// grow one append at a time), and its writer turns every character outside its plain set into a
// reference. One attribute with r such characters and n bytes therefore costs about (r + 1) * n
// byte copies to read, and as much to read again after the framework has written it; this bounds
// the sum over a document, which keeps the worst admitted document to milliseconds.
constexpr juce::int64 maximumAttributeCopyWork = juce::int64 { 1 } << 28;

// The framework tells a properties file by the root element it finds in the file's first 8 KiB,
// parsed on their own even when they end inside a character; the root's start tag must end there.
constexpr int frameworkFirstReadSize = 8192;

struct XmlAdmissionOptions
{
    bool rootStartTagWithinFirstRead; // the text is a whole file that the framework will read itself
    bool buildTree;                   // hand back the element tree
};

struct XmlAdmission
{
    bool admitted = false;
    std::unique_ptr<juce::XmlElement> root; // the document, when admitted and asked for
};

// Decides whether `utf8` may be handed to the framework's XML parser: it must be well-formed XML
// (read up to the end of its root element, as the framework reads it) in UTF-8 with no DOCTYPE,
// and keep within the limits above and the framework's own blind spots: no processing instruction
// inside an element (the framework loops forever on one followed by text), no character reference
// longer than the framework reads (8 hexadecimal or 12 decimal digits), and no element after text
// inside an element at depth 3 or deeper (the framework's single-line writer crashes on some). The
// tree, when built, comes from this reading alone; the framework's parser never sees the text.
XmlAdmission admitXml(std::string_view utf8, const XmlAdmissionOptions& options);
