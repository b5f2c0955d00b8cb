// An OpenID Connect provider for the end-to-end tests: the npm package oidc-provider with its
// development sign-in pages, on a loopback address, with one client (the installation's stand-in).
//
//   node provider.mjs CONFIG_JSON
//   CONFIG_JSON: {"host", "port", "client_id", "client_secret", "redirect_uri",
//                 "post_logout_redirect_uri"}
//
// Standard output gets one JSON object a line: {"listening": issuer} once it listens, then
// {"method", "path"} for every request and {"shown": {...}} whenever one of its pages is on
// screen or changes its size. A page reports that (and where its links, buttons and fields are,
// so that a test can click them as a user does) through a script added to every HTML page it
// serves; the pages are
// otherwise the package's own. "/terms" is a page of the provider's own site, linked from the
// sign-in page, with a link back to it.
import Provider from 'oidc-provider';

const config = JSON.parse(process.argv[2]);
const issuer = `http://${config.host}:${config.port}`;

const REPORTER = `<script>
function tell() {
  const targets = [...document.querySelectorAll("a, button, input, summary")].map((e) => {
    const r = e.getBoundingClientRect();
    return {tag: e.tagName.toLowerCase(), name: e.name || "", text: e.textContent.trim(),
            x: r.left + r.width / 2, y: r.top + r.height / 2};
  });
  fetch("/__shown", {method: "POST", headers: {"content-type": "application/json"},
                     body: JSON.stringify({path: location.pathname, title: document.title,
                                           innerHeight, targets})});
}
addEventListener("load", () => requestAnimationFrame(() => setTimeout(tell)));
// Whatever the window puts above the page later moves its targets.
addEventListener("resize", tell);
</script>`;

function escapeHtml(text) {
  return text.replace(/[&<>"']/g, (c) => `&#${c.charCodeAt(0)};`);
}

const provider = new Provider(issuer, {
  clients: [{
    client_id: config.client_id,
    client_secret: config.client_secret,
    redirect_uris: [config.redirect_uri],
    post_logout_redirect_uris: [config.post_logout_redirect_uri],
    grant_types: ['authorization_code'],
    response_types: ['code'],
    tos_uri: `${issuer}/terms`,
  }],
  cookies: { keys: ['e2e-cookie-signing-key'] },
  features: { devInteractions: { enabled: true } },
  pkce: { required: () => false },
  async findAccount(ctx, id) {
    return { accountId: id, async claims() { return { sub: id }; } };
  },
});

async function readBody(req) {
  const chunks = [];
  for await (const chunk of req) chunks.push(chunk);
  return Buffer.concat(chunks).toString();
}

provider.use(async (ctx, next) => {
  console.log(JSON.stringify({ method: ctx.method, path: ctx.path }));
  if (ctx.path === '/__shown' && ctx.method === 'POST') {
    console.log(JSON.stringify({ shown: JSON.parse(await readBody(ctx.req)) }));
    ctx.status = 204;
    return;
  }
  if (ctx.path === '/terms') {
    const back = ctx.get('referer');
    ctx.type = 'html';
    ctx.body = `<!doctype html><title>Terms of Service</title><p>Terms of Service</p>`
      + (back ? `<p><a href="${escapeHtml(back)}">Back to sign-in</a></p>` : '');
  } else {
    await next();
  }
  if (typeof ctx.body === 'string' && ctx.type && ctx.type.startsWith('text/html'))
    ctx.body += REPORTER;
});

provider.listen(config.port, config.host, () => {
  console.log(JSON.stringify({ listening: issuer }));
});
