#include "shell/bridge_script.hpp"

namespace fickel::shell {

// Calls cross as JSON text so that key order and numbers arrive exactly; answers come
// back as JSON text too. A rejection carries the error text as a plain string, or, for a
// call made with the option { withKind: true }, { text, kind }: the kind of the few
// failures the page tells apart ("wrong_password"), null for the rest.
// Whole documents are the exception, both ways: a text argument `data` is posted
// beside the call's JSON text, and a text answer comes back as { text }, each as it
// is, so that megabytes are neither escaped nor parsed again. A text with a lone
// surrogate, which has no UTF-8 form, still goes inside the JSON and is refused there;
// so does one with a NUL, which the native side reads as a C string.
const std::string_view bridge_script = R"js((() => {
  if (window.__fickel) return;
  const channel = window.webkit.messageHandlers.fickel;
  const textBeside = (args) => {
    if (args === null || typeof args !== 'object' || Object.getPrototypeOf(args) !== Object.prototype) return null;
    if ('toJSON' in args || !Object.prototype.propertyIsEnumerable.call(args, 'data')) return null;
    const { data, ...rest } = args;
    return typeof data === 'string' && data.isWellFormed() && !data.includes('\0') ? { data, rest } : null;
  };
  const message = (name, args) => {
    if (args instanceof ArrayBuffer || ArrayBuffer.isView(args)) {
      const view = args instanceof ArrayBuffer
        ? new Uint8Array(args) : new Uint8Array(args.buffer, args.byteOffset, args.byteLength);
      return JSON.stringify({ name: String(name), bytes: Array.from(view) });
    }
    const beside = textBeside(args);
    if (beside) return { call: JSON.stringify({ name: String(name), args: beside.rest }), data: beside.data };
    return JSON.stringify({ name: String(name), args: args === undefined ? {} : args });
  };
  const failureOf = (error) => {
    if (error instanceof Error) return { text: error.message, kind: null };
    if (error !== null && typeof error === 'object' && typeof error.text === 'string') {
      return { text: error.text, kind: typeof error.kind === 'string' ? error.kind : null };
    }
    return { text: String(error), kind: null };
  };
  const invoke = (name, args, options) => {
    const withKind = options !== null && typeof options === 'object' && options.withKind === true;
    const reject = (failure) => Promise.reject(withKind ? failure : failure.text);
    let posted;
    try {
      posted = message(name, args);
    } catch (error) {
      return reject({ text: String(error && error.message ? error.message : error), kind: null });
    }
    return channel.postMessage(posted).then(
      (answer) => (typeof answer === 'string' ? JSON.parse(answer) : answer.text),
      (error) => reject(failureOf(error)));
  };
  Object.defineProperty(window, '__fickel', { value: Object.freeze({ invoke }) });
})();
)js";

}  // namespace fickel::shell
