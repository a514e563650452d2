#pragma once
// A gallery entry builds a window in one state; the gallery renders it to a PNG.
// Register with a static GalleryEntry in any .cpp of this folder, the window named
// <program>.<class> (program: nudgewell, quran or adhkar), so every program's files sort together:
//   static GalleryEntry e("adhkar.Form1", "start", [] { return new adhkar::Form1; });
// The returned widget is shown offscreen, given a moment to settle, grabbed and deleted.
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

struct GalleryItem {
    QString window;
    QString state;
    std::function<QWidget*()> make;
};

std::vector<GalleryItem>& galleryItems();

struct GalleryEntry {
    GalleryEntry(const char* window, const char* state, std::function<QWidget*()> make)
    {
        galleryItems().push_back({QString::fromUtf8(window), QString::fromUtf8(state), std::move(make)});
    }
};
