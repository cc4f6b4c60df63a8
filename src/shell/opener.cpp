/*
 * Builds the opener plugin: an open_url command that checks its url argument against the
 * permission scope and hands it to the launcher. When asked, it also adds a page script that
 * routes link clicks meant for a new window to that command.
 */
#include "shell/opener.hpp"

#include "shell/command_names.hpp"

namespace fickel::shell {

// Bubbling phase, so the page's own handlers run first and may cancel.
const std::string_view click_catching_script = R"js((() => {
  const schemes = ['http:', 'https:', 'mailto:', 'tel:'];
  window.addEventListener('click', (event) => {
    if (event.defaultPrevented || event.button !== 0 || event.metaKey || event.altKey) return;
    const link = event.composedPath().find(
      (node) => node instanceof Element && node.nodeName.toUpperCase() === 'A');
    if (!link) return;
    const href = typeof link.href === 'string' ? link.href : link.href && link.href.baseVal;
    if (!href) return;
    if (link.getAttribute('target') !== '_blank' && !event.ctrlKey && !event.shiftKey) return;
    let url;
    try {
      url = new URL(href, document.baseURI);
    } catch {
      return;
    }
    if (!schemes.includes(url.protocol)) return;
    event.preventDefault();
    window.__fickel.invoke('plugin:opener|open_url', { url: url.href }).catch(() => {});
  });
})();
)js";

Plugin opener(UrlLauncher launch, ClickCatching click_catching) {
    Plugin plugin{"opener", {}, {}};
    // The script catches only left clicks on http, https, mailto or tel links with target _blank
    // or with Ctrl or Shift held; a plain click is left to the view.
    if (click_catching == ClickCatching::On) plugin.scripts.emplace_back(click_catching_script);
    // A missing or non-text url, then a url outside the scope, each rejects before the launcher
    // sees it.
    plugin.commands.push_back({std::string(names::open_url), [launch = std::move(launch)](Invocation call) {
                                   auto url = text_argument(call.args, "open_url", "url");
                                   if (!url) return call.responder->reject(url.error());
                                   if (!call.permissions.url_in_scope(*url)) {
                                       return call.responder->reject("Not allowed to open " + *url +
                                                                     ": it is outside the opener's URL scope");
                                   }
                                   // The launcher answers later through its callback, which holds
                                   // the responder so the call stays open until then; success
                                   // resolves with null.
                                   launch(*url, [responder = call.responder](Result<void> opened) {
                                       if (opened) responder->resolve(nullptr);
                                       else responder->reject(opened.error());
                                   });
                               }});
    return plugin;
}

}  // namespace fickel::shell
