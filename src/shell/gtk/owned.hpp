#pragma once

// A reference of the GTK and WebKit objects the backend makes, dropped when it goes.

#include <memory>

#include <webkit2/webkit2.h>

namespace fickel::shell::gtk {

template <auto unref>
struct Unref {
    template <class T>
    void operator()(T* object) const {
        unref(object);
    }
};

// A GObject by default; a boxed type names its own unref function, and GLib's own
// allocations (texts, errors) their free function.
template <class T, auto unref = g_object_unref>
using Owned = std::unique_ptr<T, Unref<unref>>;

}  // namespace fickel::shell::gtk
