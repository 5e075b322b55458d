// The live view: fetches the figures (/admin/live.json) and draws them. Every text that comes from
// the server goes in through textContent, never as markup: a player's suggestion is outside input.
'use strict';

const colours = {
  active: '#2f6fdf', accounts: '#f29b38', logins: '#7a53c7', rewards: '#2aa07a',
  ret: '#1d2430', band: '#c0392b', codes: '#2f6fdf', referrals: '#f29b38', givers: '#2aa07a',
};
const refusalColours = ['#c0392b', '#f29b38', '#7a53c7', '#2f6fdf', '#2aa07a', '#8e9aab', '#d4508f', '#111'];
const charts = {};
let csrf = '';

function element(tag, attributes, text) {
  const node = document.createElement(tag);
  for (const [name, value] of Object.entries(attributes || {})) node.setAttribute(name, value);
  if (text !== undefined) node.textContent = text;
  return node;
}

function count(n) {
  return Number(n).toLocaleString('en-US');
}

function ratio(r) {
  return r === null || r === undefined ? '–' : r.toFixed(3);
}

function bandClass(r, band) {
  if (r === null || r === undefined) return '';
  return r >= band.low && r <= band.high ? 'inside' : 'outside';
}

function tile(name, label, value, shown, note, extraClass) {
  const node = element('div', {class: 'tile ' + (extraClass || ''), 'data-figure': name, 'data-value': String(value)});
  node.append(element('div', {class: 'label'}, label), element('div', {class: 'value'}, shown));
  if (note) node.append(element('div', {class: 'note'}, note));
  return node;
}

function drawTiles(f) {
  const today = f.days[f.days.length - 1];
  const band = f.band;
  const tiles = document.getElementById('tiles');
  tiles.replaceChildren(
    tile('active_now', 'Active now', f.active_now, count(f.active_now), 'seen in ' + f.active_minutes + ' min'),
    tile('active_today', 'Players today', today.active, count(today.active)),
    tile('accounts_today', 'Accounts made today', today.accounts, count(today.accounts)),
    tile('logins_today', 'Logins today', today.logins, count(today.logins)),
    tile('daily_rewards_today', 'Daily rewards today', today.daily_rewards, count(today.daily_rewards)),
    tile('reports_today', 'Battle reports today', today.reports, count(today.reports),
         count(today.shots) + ' shots'),
    tile('return_today', 'Return today', today.return === null ? '' : today.return, ratio(today.return),
         'band ' + band.low.toFixed(2) + '–' + band.high.toFixed(2), bandClass(today.return, band)),
    tile('open_suggestions', 'Open suggestions', f.open_suggestions, count(f.open_suggestions)));
}

function chart(id, config) {
  if (charts[id]) charts[id].destroy();
  config.options = Object.assign({animation: false, responsive: true, maintainAspectRatio: false,
                                  plugins: {legend: {position: 'bottom'}}}, config.options || {});
  charts[id] = new Chart(document.getElementById(id), config);
}

function bandLines(band, length) {
  return [
    {type: 'line', label: 'band low ' + band.low.toFixed(2), data: Array(length).fill(band.low),
     borderColor: colours.band, borderDash: [6, 4], borderWidth: 1.5, pointRadius: 0, fill: false},
    {type: 'line', label: 'band high ' + band.high.toFixed(2), data: Array(length).fill(band.high),
     borderColor: colours.band, borderDash: [6, 4], borderWidth: 1.5, pointRadius: 0, fill: false},
  ];
}

function drawCharts(f) {
  const days = f.days.map(d => d.day.slice(5));
  chart('chart-players', {
    type: 'bar',
    data: {labels: days, datasets: [
      {label: 'players', data: f.days.map(d => d.active), backgroundColor: colours.active},
      {label: 'accounts made', data: f.days.map(d => d.accounts), backgroundColor: colours.accounts},
      {label: 'logins', data: f.days.map(d => d.logins), backgroundColor: colours.logins},
      {label: 'daily rewards', data: f.days.map(d => d.daily_rewards), backgroundColor: colours.rewards},
    ]},
  });
  // The band is a few hundredths wide: the axis starts near it, not at zero.
  const returnScale = {y: {min: 0.8, suggestedMax: 1.1, title: {display: true, text: 'coins back per coin'}}};
  chart('chart-return-days', {
    type: 'line',
    data: {labels: days, datasets: [
      {label: 'return in the field', data: f.days.map(d => d.return), borderColor: colours.ret,
       backgroundColor: colours.ret, spanGaps: true, borderWidth: 2.5},
      ...bandLines(f.band, days.length),
    ]},
    options: {scales: returnScale},
  });
  const scenes = f.scenes.map(s => 'scene ' + s.scene);
  chart('chart-return-scenes', {
    type: 'bar',
    data: {labels: scenes, datasets: [
      {label: 'return in the field', data: f.scenes.map(s => s.return),
       backgroundColor: f.scenes.map(s => bandClass(s.return, f.band) === 'inside' ? '#3f9b63' : '#d0655c')},
      ...bandLines(f.band, scenes.length),
    ]},
    options: {scales: returnScale},
  });
  chart('chart-payouts', {
    type: 'bar',
    data: {labels: days, datasets: [
      {label: 'exchange codes', data: f.days.map(d => d.code_money), backgroundColor: colours.codes},
      {label: 'friends redeeming keys', data: f.days.map(d => d.referral_money), backgroundColor: colours.referrals},
      {label: 'key owners collecting', data: f.days.map(d => d.giver_money), backgroundColor: colours.givers},
    ]},
    options: {scales: {x: {stacked: true}, y: {stacked: true}}},
  });
  chart('chart-refusals', {
    type: 'bar',
    data: {labels: f.hours.map(h => h.hour.slice(5)), datasets: f.refusal_kinds.map((kind, i) => ({
      label: kind, data: f.hours.map(h => h.counts[kind] || 0),
      backgroundColor: refusalColours[i % refusalColours.length]}))},
    options: {scales: {x: {stacked: true, ticks: {maxTicksLimit: 24}}, y: {stacked: true}}},
  });
}

function table(id, headings, rows) {
  const head = element('tr');
  for (const h of headings) head.append(element('th', {}, h));
  const body = rows.map(cells => {
    const tr = element('tr');
    for (const c of cells) tr.append(element('td', c.cls ? {class: c.cls, 'data-value': String(c.value)} :
                                                {'data-value': String(c.value)}, c.text));
    return tr;
  });
  document.getElementById(id).replaceChildren(head, ...body);
}

function cell(value, text, cls) {
  return {value: value === null ? '' : value, text: text === undefined ? count(value) : text, cls};
}

function drawTables(f) {
  table('scenes', ['scene', 'reports', 'shots', 'spent', 'won', 'gift', 'return'], f.scenes.map(s => [
    cell(s.scene, String(s.scene)), cell(s.reports), cell(s.shots), cell(s.spent), cell(s.won), cell(s.gift),
    cell(s.return, ratio(s.return), bandClass(s.return, f.band))]));
  table('days-table', ['day', 'players', 'accounts', 'logins', 'rewards', 'codes', 'referrals', 'reports', 'return'],
        f.days.slice().reverse().map(d => [
          cell(d.day, d.day), cell(d.active), cell(d.accounts), cell(d.logins), cell(d.daily_rewards),
          cell(d.codes), cell(d.referrals), cell(d.reports), cell(d.return, ratio(d.return), bandClass(d.return, f.band))]));
}

async function reply(id, text, item) {
  const body = new URLSearchParams({id: String(id), reply: text, csrf});
  const answer = await fetch('/admin/live/reply', {method: 'POST', body, credentials: 'same-origin'});
  const status = item.querySelector('.status');
  if (answer.ok) {
    item.classList.add('answered');
    status.textContent = 'answered';
  } else {
    status.textContent = 'not sent (' + answer.status + ')';
  }
}

function drawSuggestions(f) {
  document.getElementById('open-count').textContent = '(' + count(f.open_suggestions) + ')';
  const list = f.suggestions.map(s => {
    const item = element('div', {class: 'suggestion', 'data-id': String(s.id)});
    item.append(element('div', {class: 'meta'}, 'player ' + s.user_id + ', ' + s.created + ' UTC'),
                element('div', {class: 'text'}, s.text));
    const form = element('form');
    const text = element('textarea', {name: 'reply', maxlength: '4000', placeholder: 'Reply to the player'});
    form.append(text, element('button', {type: 'submit'}, 'Send reply'), element('span', {class: 'status'}));
    form.addEventListener('submit', event => {
      event.preventDefault();
      if (text.value.trim()) reply(s.id, text.value, item);
    });
    item.append(form);
    return item;
  });
  document.getElementById('suggestions').replaceChildren(...list);
}

// A report's record that the verifier replayed to another outcome ("parted", with the first frame
// known to differ) or could not replay ("unreplayable": another build). The reason is the
// verifier's own text; it goes in as text like everything else.
function drawUnverified(f) {
  document.getElementById('pending-checks').textContent = '(' + count(f.pending_checks) + ' waiting for a verifier)';
  const head = element('tr');
  for (const title of ['Judged (UTC)', 'Player', 'Report', 'Verdict', 'Parted at frame', 'Why'])
    head.append(element('th', {}, title));
  const rows = f.unverified.map(b => {
    const row = element('tr', {class: b.verdict});
    for (const value of [b.judged, String(b.user_id), b.report_id, b.verdict,
                         b.parted_at >= 0 ? count(b.parted_at) : '–', b.why])
      row.append(element('td', {}, value));
    return row;
  });
  document.getElementById('unverified').replaceChildren(head, ...rows);
}

async function load() {
  const days = document.getElementById('days').value;
  const error = document.getElementById('error');
  try {
    const answer = await fetch('/admin/live.json?days=' + encodeURIComponent(days), {credentials: 'same-origin'});
    if (answer.status === 403) {
      window.location.assign('/admin/live');
      return;
    }
    if (!answer.ok) throw new Error('the server answered ' + answer.status);
    const f = await answer.json();
    csrf = f.csrf || '';
    document.getElementById('generated').textContent =
        'Figures of ' + f.generated + ', days from ' + f.days[0].day + ' to ' + f.today +
        ' (day zone UTC' + (f.day_zone_minutes >= 0 ? '+' : '') + f.day_zone_minutes / 60 + ')';
    error.hidden = true;
    drawTiles(f);
    drawCharts(f);
    drawTables(f);
    drawUnverified(f);
    drawSuggestions(f);
    document.body.dataset.ready = '1';
  } catch (e) {
    error.hidden = false;
    error.textContent = 'The figures could not be loaded: ' + e.message;
  }
}

document.getElementById('days').addEventListener('change', load);
load();
