/*
 * Reading gives nullopt for an empty clipboard as well as for a refused one.
 */
#pragma once
// Clipboard text.
#include <optional>
#include <string>

bool xvt_cb_put_text(const std::string& text);
std::optional<std::string> xvt_cb_get_text();
