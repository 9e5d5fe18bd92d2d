// A parameter of a custom UI callback that a script may leave out: whether it was given, and its value.
#pragma once

namespace Vellum
{
template <typename T> struct UICallbackOptional
{
    bool present = false;
    T value{};
};
} // namespace Vellum
