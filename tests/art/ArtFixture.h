#pragma once

#include "Pictures.h"

#include <gtest/gtest.h>

// Whether the faces the pictures are lettered in could be loaded (a failure of the test if not).
bool facesAreLoaded();

// The pictures drawn once per test program (drawing them all takes a few seconds), and the
// committed ones read from resources/.
const std::vector<Picture>& drawnPictures();
const Picture& drawnPicture(const juce::String& name);
juce::Image committedPicture(const juce::String& name);

// A pixel of a picture at a point in window units (the pixel whose top-left corner is there).
juce::Colour pixelAt(const juce::Image& image, float x, float y);

// How far apart two colours are: the largest difference of one channel.
int colourDistance(juce::Colour a, juce::Colour b);

// The main-page pictures: the base theme's and the seven variants, with their theme numbers.
std::vector<const Picture*> mainPagePictures();
