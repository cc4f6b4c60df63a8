#include "shell/bridge_script.hpp"

namespace fickel::shell {

// Calls cross as JSON text so that key order and numbers arrive exactly; answers come
// back as JSON text too. A rejection carries the error text as a plain string.
const std::string_view bridge_script = R"js((() => {
  if (window.__fickel) return;
  const channel = window.webkit.messageHandlers.fickel;
  const message = (name, args) => {
    if (args instanceof ArrayBuffer || ArrayBuffer.isView(args)) {
      const view = args instanceof ArrayBuffer
        ? new Uint8Array(args) : new Uint8Array(args.buffer, args.byteOffset, args.byteLength);
      return JSON.stringify({ name: String(name), bytes: Array.from(view) });
    }
    return JSON.stringify({ name: String(name), args: args === undefined ? {} : args });
  };
  const invoke = (name, args, options) => {
    void options;
    let text;
    try {
      text = message(name, args);
    } catch (error) {
      return Promise.reject(String(error && error.message ? error.message : error));
    }
    return channel.postMessage(text).then(
      (answer) => JSON.parse(answer),
      (error) => Promise.reject(error instanceof Error ? error.message : String(error)));
  };
  Object.defineProperty(window, '__fickel', { value: Object.freeze({ invoke }) });
})();
)js";

}  // namespace fickel::shell
