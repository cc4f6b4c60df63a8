/*
 * Builds the application context on a new pthread with the chosen stack size and joins it at once,
 * so the caller waits for the result. A Job on the caller's stack carries the builder in and
 * brings back either the context or failure text. thread_body turns every exception into text, so
 * none escapes the thread.
 */
#include "app/startup_thread.hpp"

#include <pthread.h>

#include <exception>
#include <optional>

#include "app/app_context.hpp"
#include "platform/platform.hpp"

namespace fickel::app {

namespace {

struct Job {
    std::function<shell::AppContext()> build;
    std::optional<shell::AppContext> context;
    std::string failure;
};

void* thread_body(void* data) {
    auto* job = static_cast<Job*>(data);
    pthread_setname_np(pthread_self(), "app-description");
    try {
        job->context = job->build();
    } catch (const std::exception& error) {
        job->failure = error.what();
    } catch (...) {
        job->failure = "unknown failure";
    }
    return nullptr;
}

}  // namespace

shell::AppContext context_thread_main() { return build_app_context(); }

StartupOutcome build_on_startup_thread(std::function<shell::AppContext()> build, std::size_t stack_size) {
    Job job{std::move(build), std::nullopt, {}};
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    int error = pthread_attr_setstacksize(&attributes, stack_size);
    pthread_t thread{};
    if (error == 0) error = pthread_create(&thread, &attributes, thread_body, &job);
    pthread_attr_destroy(&attributes);
    // A refused stack size and a failed create both end here, before any thread exists that would
    // need joining.
    if (error != 0) return ThreadNotCreated{platform::fs_error_text(error)};
    pthread_join(thread, nullptr);
    if (!job.context) return DescriptionFailed{job.failure};
    return std::move(*job.context);
}

}  // namespace fickel::app
