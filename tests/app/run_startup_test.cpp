/*
 * Tests the thread that builds the application context, and the context it builds.
 * build_on_startup_thread runs a builder on a new thread and returns a StartupOutcome. That
 * outcome is the built AppContext, ThreadNotCreated with the OS error text, or DescriptionFailed
 * with the thrown exception's message. The context tests check the identity, package, the single
 * main window whose page must be in the assets, the icons in four sizes, and permissions limited
 * to the main window.
 */
#include <pthread.h>

#include <gtest/gtest.h>

#include "app/app_context.hpp"
#include "app/startup_thread.hpp"
#include "shell/command_names.hpp"

namespace fickel::app {
namespace {

TEST(StartupThread, BuildsOnItsOwnNamedThreadWithAn8MiBStack) {
    // Recorded here so the builder can show it runs on a different thread.
    const pthread_t caller = pthread_self();
    std::size_t stack_size = 0;
    std::string name;
    bool other_thread = false;
    // The builder reads its own thread's stack size, name and identity before building the real
    // context.
    StartupOutcome outcome = build_on_startup_thread([&] {
        pthread_attr_t attributes;
        pthread_getattr_np(pthread_self(), &attributes);
        pthread_attr_getstacksize(&attributes, &stack_size);
        pthread_attr_destroy(&attributes);
        // A thread name buffer holds 16 bytes including the terminator, and "app-description" is
        // 15 characters, so it fits.
        char buffer[16] = {};
        pthread_getname_np(pthread_self(), buffer, sizeof buffer);
        name = buffer;
        other_thread = !pthread_equal(caller, pthread_self());
        return build_app_context();
    });
    ASSERT_TRUE(std::holds_alternative<shell::AppContext>(outcome));
    EXPECT_EQ(std::get<shell::AppContext>(outcome).identity.identifier, "com.fickel.app");
    EXPECT_TRUE(other_thread);
    // 8 × 1024 × 1024 = 8388608 bytes.
    EXPECT_EQ(stack_size, 8u * 1024 * 1024);
    EXPECT_EQ(name, "app-description");
}

TEST(StartupThread, ReportsAThreadThatCannotBeCreatedAndADescriptionThatFailed) {
    // A one-byte stack is refused when the thread is set up, so the outcome is ThreadNotCreated
    // carrying the EINVAL text, and the builder never runs.
    StartupOutcome too_small = build_on_startup_thread(build_app_context, 1);
    ASSERT_TRUE(std::holds_alternative<ThreadNotCreated>(too_small));
    EXPECT_EQ(std::get<ThreadNotCreated>(too_small).os_error, "Invalid argument (os error 22)");

    // An exception thrown inside the builder is caught and its message becomes the
    // DescriptionFailed reason.
    StartupOutcome failed =
        build_on_startup_thread([]() -> shell::AppContext { throw std::runtime_error("out of luck"); });
    ASSERT_TRUE(std::holds_alternative<DescriptionFailed>(failed));
    EXPECT_EQ(std::get<DescriptionFailed>(failed).reason, "out of luck");
}

TEST(AppContext, DescribesTheOneWindowTheIdentityAndThePackage) {
    const shell::AppContext context = build_app_context();
    EXPECT_EQ(context.identity.identifier, "com.fickel.app");
    EXPECT_EQ(context.identity.product_name, "Ficklunden");
    EXPECT_EQ(context.identity.version, "1.0.0");
    EXPECT_EQ(context.package.name, "Ficklunden");
    EXPECT_EQ(context.package.description, "Ficklunden");
    EXPECT_EQ(context.package.authors, "you");
    EXPECT_EQ(context.package.version, "1.0.0");
    EXPECT_EQ(context.package.binary_name, "fickel");

    ASSERT_EQ(context.windows.size(), 1u);
    const shell::WindowConfig& window = context.windows.front();
    EXPECT_EQ(window.label, "main");
    EXPECT_EQ(window.title, "Ficklunden");
    EXPECT_EQ(window.page, "index.html");
    EXPECT_EQ(window.inner_width, 1400.0);
    EXPECT_EQ(window.inner_height, 800.0);
    // The window's page must be in the assets under a leading slash, here "/index.html".
    EXPECT_NE(context.assets.find("/" + window.page), nullptr);
}

TEST(AppContext, CarriesTheIconAndTheResolvedGrant) {
    const shell::AppContext context = build_app_context();
    EXPECT_EQ(context.default_window_icon.width, 16u);
    EXPECT_EQ(context.default_window_icon.height, 16u);
    // 16 × 16 pixels × 4 RGBA bytes = 1024.
    ASSERT_EQ(context.default_window_icon.rgba.size(), 1024u);
    // The logo is opaque in its middle and transparent in its rounded corner.
    const auto pixel_alpha = [&](int x, int y) { return context.default_window_icon.rgba[(y * 16 + x) * 4 + 3]; };
    EXPECT_EQ(pixel_alpha(8, 8), 255);
    EXPECT_LT(pixel_alpha(0, 0), 64);

    // The window gets every size there is, the default one first.
    std::vector<std::uint32_t> sides;
    // Every icon must be square, hold side² × 4 bytes, and be opaque at its centre and mostly
    // transparent (alpha below 64) at its corner.
    for (const shell::Icon& icon : context.window_icons) {
        EXPECT_EQ(icon.width, icon.height);
        ASSERT_EQ(icon.rgba.size(), std::size_t{icon.width} * icon.height * 4);
        const auto alpha = [&](std::uint32_t x, std::uint32_t y) { return icon.rgba[(y * icon.width + x) * 4 + 3]; };
        EXPECT_EQ(alpha(icon.width / 2, icon.height / 2), 255) << icon.width;
        EXPECT_LT(alpha(0, 0), 64) << icon.width;
        sides.push_back(icon.width);
    }
    EXPECT_EQ(sides, (std::vector<std::uint32_t>{16, 32, 128, 256}));
    ASSERT_FALSE(context.window_icons.empty());
    // Comparing data pointers requires the first window icon to share the default icon's pixel
    // buffer, not merely hold equal bytes.
    EXPECT_EQ(context.window_icons.front().rgba.data(), context.default_window_icon.rgba.data());

    const shell::Permissions& permissions = context.permissions;
    std::vector<std::string> scope;
    for (const auto& entry : permissions.opener_scope) scope.push_back(entry.url);
    // The opener scope must be exactly these four patterns, in this order.
    EXPECT_EQ(scope, (std::vector<std::string>{"mailto:*", "tel:*", "http://*", "https://*"}));
    for (std::string_view command : {shell::names::open_url, shell::names::save_dialog, shell::names::write_text_file,
                                     shell::names::app_version, shell::names::window_title}) {
        EXPECT_TRUE(permissions.allows(command, "main")) << command;
    }
    // Each grant names only the "main" window.
    for (const auto& allowed : permissions.allowed) EXPECT_EQ(allowed.window_pattern, "main");
}

}  // namespace
}  // namespace fickel::app
