#pragma once

// A window without a screen and a responder that keeps what it was told.

#include <memory>
#include <optional>
#include <string>

#include "shell/plugin.hpp"

namespace fickel::shell::testing {

class FakeWindow final : public WindowControl {
public:
    explicit FakeWindow(std::string label = "main") : m_label(std::move(label)) {}
    std::string label() const override { return m_label; }
    // Not the product's name, so an answer taken from elsewhere shows.
    std::string title() const override { return "Provfönster"; }
    Size inner_size() const override { return {1400, 800}; }

private:
    std::string m_label;
};

struct Answer {
    std::optional<Json> resolved;
    std::optional<std::string> rejected;
    int count = 0;
};

class KeepingResponder final : public Responder {
public:
    explicit KeepingResponder(std::shared_ptr<Answer> answer) : m_answer(std::move(answer)) {}
    void resolve(const Json& value) override {
        m_answer->resolved = value;
        ++m_answer->count;
    }
    void reject(const std::string& text, std::string_view /*kind*/) override {
        m_answer->rejected = text;
        ++m_answer->count;
    }

private:
    std::shared_ptr<Answer> m_answer;
};

// A fresh responder and the answer it fills.
inline std::pair<std::shared_ptr<Responder>, std::shared_ptr<Answer>> responder() {
    auto answer = std::make_shared<Answer>();
    return {std::make_shared<KeepingResponder>(answer), answer};
}

}  // namespace fickel::shell::testing
