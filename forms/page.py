"""The page's controls and their positions, from the windows' stored layouts.

forms.py page SITE_DIR fills in the site's copies of web/site/index.html and style.css:

- in index.html, {{lang}} (the page's language), {{caption:Form1}} (a window's caption),
  {{text:Form1.closed}} (a text of the window's own), {{preload}} (a preload of each picture
  the first frame waits for) and, on a line of its own, {{form:Form1}}: the main window's
  markup, every control an element in the page's order (each parent's controls without a tab
  order first, then the others in their tab order, so that the browser's Tab follows the
  layout), the other windows (the notice) inside it, as the desktop keeps them above it;
- in style.css, the line /*{{positions}}*/: each control's place and size, and its font where
  it differs from its parent's; then, for each further arrangement, what it changes, under the
  media query of the screens it is for (ARRANGEMENTS); and each /*{{media:NAME}}*/ (the
  arrangement's query, for the look the sheet gives it).

The element of a control carries its name as id, so the page's script and tests find it; a
few kinds are more than one element (a spin edit is its box with the text field `hundredths`
and the arrows `spinUp`, `spinDown`; a labelled edit its label, edit and description).
"""

import html
import re
from pathlib import Path

# The pictures, as drawn for the desktop and the page (tools/pictures).
PICTURES = Path(__file__).resolve().parents[1] / 'ui' / 'pictures'

# The families of the layouts' faces, as the page's style sheet names them; the sans is the
# page's own (body), so a control in it only says its size and weight.
CSS_FAMILIES = {'greek': '"Lab26 Serif", "DejaVu Serif", serif'}
# A window of its own on the page (the notice) has a 1-pixel frame and a 22-pixel caption bar
# above its client area (style.css, .dialog).
DIALOG_BORDER = 1
DIALOG_CAPTION = 22
# The screens each arrangement other than the standard one is for. Narrow: less than 800 CSS
# pixels wide (phones, small tablets, a laptop at 200 %), or a touch screen less than 600
# high (a phone held sideways); every other screen has the window as the desktop has it. A
# window narrower than its arrangement's width is scaled down to fit.
# Landscape: such a screen at least half again as wide as it is high (a phone held sideways,
# a laptop at 200 %), where the view and the micrometer stand side by side. Each query comes
# after the one before it, and holds only where it holds.
ARRANGEMENTS = {
    'narrow': '(max-width: 799.98px), (pointer: coarse) and (max-height: 599.98px)',
    'landscape': '(max-width: 799.98px) and (min-aspect-ratio: 3/2), '
                 '(pointer: coarse) and (max-height: 599.98px) and (min-aspect-ratio: 3/2)',
}
# A control the layout shows only to touch ("page": {"shown": "touch"}) is there in the
# standard arrangement where the pointer is a finger, and in every other arrangement. On such
# a screen that the standard arrangement fits (a tablet), the window is scaled up to fill it.
TOUCH = '(pointer: coarse)'
TOUCH_STANDARD = TOUCH + ' and (min-width: 800px) and (min-height: 600px)'


def text(value, language):
    return html.escape(value[language], quote=False)


def attribute(value):
    return html.escape(value, quote=True)


class Page:
    def __init__(self, forms, language):
        self.main = forms[0]
        self.dialogs = forms[1:]
        self.language = language

    def t(self, value):
        return value[self.language]

    # --- the markup ---------------------------------------------------------------------

    def element_id(self, form, control):
        # The notice's controls share their names with the main window's: prefixed.
        prefix = '' if form is self.main else form.name
        return prefix + control['name']

    def markup(self, form, control, indent):
        pad = ' ' * indent
        kind = control['kind']
        cid = self.element_id(form, control)
        name = form.accessible(control, 'page')
        label = f' aria-label="{attribute(self.t(name))}"' if name else ''
        disabled = '' if control.get('enabled', True) else ' disabled'
        # Practice mode's controls are hidden until its script shows them (?practice).
        practice = control.get('mode') == 'practice'
        hidden = '' if control.get('visible', True) and not practice else ' hidden'
        extra = ' practice' if practice else ''
        if kind == 'picture':
            width, height = control['picture']['size']
            src, srcset, sizes = self.picture_files(form, control)
            page = control.get('page', {})
            if set(page) - {'fetchpriority', 'after'} or page.get('after', 'first frame') != 'first frame':
                raise ValueError(f'{cid}: a picture\'s "page" takes "fetchpriority" and '
                                 f'"after": "first frame", not {page}')
            priority = f' fetchpriority="{page["fetchpriority"]}"' if 'fetchpriority' in page else ''
            sources = f'srcset="{srcset}"' + (f' sizes="{sizes}"' if sizes else '')
            image = (f'<img src="{src}"{priority} {sources} width="{width}" height="{height}" '
                     f'alt="">')
            # A picture the title page's first frame does without is asked for only once that
            # frame is on the screen (boot.js takes it out of its template), so that the
            # photograph has the line to itself.
            if page.get('after') == 'first frame':
                image = f'<template data-after-first-frame>{image}</template>'
            return [f'{pad}<div id="{cid}" class="picture" role="img"{label}>',
                    f'{pad}  {image}',
                    f'{pad}</div>']
        if kind == 'menu':
            # On the page the menu is reached by keyboard too: the documents are links (with
            # their English twins beside them), the other entries buttons; a click on a
            # button before the program is ready is kept for it (boot.js).
            page = control.get('page', {})
            caption = text(control['text'], self.language)
            if page.get('element') == 'link':
                href = page['href']
                return [f'{pad}<a id="{cid}" class="menu" href="{attribute(href[self.language])}" '
                        f'data-href-en="{attribute(href["en"])}" target="_blank" '
                        f'rel="noopener">{caption}</a>']
            if page.get('element') == 'button':
                return [f'{pad}<button id="{cid}" class="menu" type="button" '
                        f'data-pending-click>{caption}</button>']
            return [f'{pad}<div id="{cid}" class="menu">{caption}</div>']
        if kind == 'static' and control['role'] == 'status':
            # A line the program writes, told to a screen reader as it changes.
            return [f'{pad}<div id="{cid}" class="line{extra}" role="status"{label}{hidden}>'
                    f'{text(control["text"], self.language)}</div>']
        if kind == 'static':
            css = ('static' if form is self.main else 'notice-text') + extra
            return [f'{pad}<div id="{cid}" class="{css}"{hidden}>'
                    f'{text(control["text"], self.language)}</div>']
        if kind == 'group':
            lines = [f'{pad}<section id="{cid}" class="group"{label}{hidden}>']
            lines += self.children(form, control['name'], indent + 2)
            return lines + [f'{pad}</section>']
        if kind == 'panel':
            lines = [f'{pad}<div id="{cid}" class="panel" role="group"{label}>']
            lines += self.children(form, control['name'], indent + 2)
            return lines + [f'{pad}</div>']
        if kind == 'paintbox':
            _, _, width, height = form.at(control)
            return [f'{pad}<canvas id="{cid}" width="{width}" height="{height}" role="img"'
                    f'{label}{hidden}></canvas>']
        if kind == 'grid':
            return [f'{pad}<div id="{cid}" class="grid" role="grid"{label} '
                    f'aria-multiselectable="true" tabindex="0">',
                    f'{pad}  <div role="rowgroup" id="gridRows"></div>',
                    f'{pad}</div>']
        if kind == 'button':
            toggle = control['role'] == 'togglebutton'
            touch = ' touch-only' if control.get('page', {}).get('shown') == 'touch' else ''
            css = 'button' + (' togglebutton' if toggle else '') + touch + extra
            pressed = ' aria-pressed="false"' if toggle else ''
            return [f'{pad}<button id="{cid}" class="{css}" type="button"{pressed}{disabled}'
                    f'{hidden}>{text(control["text"], self.language)}</button>']
        if kind == 'spin':
            spin = control['spin']
            arrows_disabled = 'false' if control.get('enabled', True) else 'true'
            arrows = control['arrows']
            return [f'{pad}<div id="{cid}" class="spin">',
                    f'{pad}  <input id="hundredths" class="spin-text" type="text" '
                    f'role="spinbutton"{label} aria-valuemin="{spin["min"]}" '
                    f'aria-valuemax="{spin["max"]}" aria-valuenow="{spin["value"]}" '
                    f'value="{spin["value"]}" inputmode="numeric" autocomplete="off" '
                    f'spellcheck="false"{disabled}>',
                    f'{pad}  <div id="spinUp" class="arrow up" role="button" '
                    f'aria-label="{attribute(self.t(arrows["up"]))}" '
                    f'aria-disabled="{arrows_disabled}"></div>',
                    f'{pad}  <div id="spinDown" class="arrow down" role="button" '
                    f'aria-label="{attribute(self.t(arrows["down"]))}" '
                    f'aria-disabled="{arrows_disabled}"></div>',
                    f'{pad}</div>']
        if kind in ('edit', 'labeled'):
            lines = []
            if kind == 'labeled':
                caption = control['label']
                face = caption.get('font', {}).get('face', 'sans')
                css = 'edit-label' + (' ' + face if face != 'sans' else '')
                lines.append(f'{pad}<label id="{cid}Label" class="{css}" for="{cid}">'
                             f'{text(caption["text"], self.language)}</label>')
                # Named by its label; an aria-label only where the layout names it otherwise.
                if name == caption['text']:
                    label = ''
            value = self.t(control['text']) if 'text' in control else ''
            attributes = label
            attributes += f' value="{attribute(value)}"' if value else ''
            attributes += ' readonly' if control.get('readOnly') else ''
            if 'tooltip' in control:
                attributes += f' title="{attribute(self.t(control["tooltip"]))}"'
            description = form.description(control, 'page')
            if description:
                attributes += f' aria-describedby="{cid}Description"'
            lines.append(f'{pad}<input id="{cid}" class="edit{extra}" type="text"{attributes} '
                         f'autocomplete="off" spellcheck="false"{disabled}{hidden}>')
            if description:
                lines.append(f'{pad}<span id="{cid}Description" hidden>'
                             f'{text(description, self.language)}</span>')
            if 'tooltip' in control:
                # What a mouse finds by hovering, shown while the field has the focus, so that
                # a keyboard or a touch finds it too (screen readers have the description).
                lines.append(f'{pad}<span id="{cid}Tip" class="tip" aria-hidden="true">'
                             f'{text(control["tooltip"], self.language)}</span>')
            return lines
        raise ValueError(f'no markup for the kind {kind}')

    def children(self, form, parent, indent):
        lines = []
        menu = None  # the lines of the menu's entries, in a navigation landmark of their own
        for control in form.page_order(parent):
            if not form.made_by(control, 'page'):
                continue
            if control['kind'] == 'menu':
                if menu is None:
                    menu = []
                    name = attribute(self.t(form.texts['menu']))
                    lines.append(f'{" " * indent}<nav aria-label="{name}">')
                    lines.append(menu)
                menu += self.markup(form, control, indent + 2)
                continue
            if menu:
                lines.append(f'{" " * indent}</nav>')
                menu = False
            if control['kind'] == 'group':
                lines.append('')
            lines += self.markup(form, control, indent)
        if menu:
            lines.append(f'{" " * indent}</nav>')
        return [line for item in lines for line in (item if isinstance(item, list) else [item])]

    def dialog(self, form, indent):
        pad = ' ' * indent
        window = form.window
        made = [c for c in form.page_order(form.name) if form.made_by(c, 'page')]
        statics = [c for c in made if c['kind'] == 'static']
        others = [c for c in made if c['kind'] != 'static']
        lines = [f'{pad}<div id="{form.name}" class="dialog" role="{window["role"]}" '
                 f'aria-label="{attribute(self.t(window["accessible"]))}" '
                 f'aria-describedby="{form.name}Text" hidden>',
                 f'{pad}  <div class="caption">{text(window["caption"], self.language)}</div>',
                 f'{pad}  <div class="client">',
                 f'{pad}    <div id="{form.name}Text">']
        for control in statics:
            lines += self.markup(form, control, indent + 6)
        lines.append(f'{pad}    </div>')
        for control in others:
            lines += self.markup(form, control, indent + 4)
        return lines + [f'{pad}  </div>', f'{pad}</div>']

    def window(self):
        # The window is the page's main landmark; its caption, which a desktop shows in the
        # title bar, is the page's heading, for screen readers only.
        lines = [f'<main id="{self.main.name}" class="window">',
                 f'  <h1 class="caption-heading">{text(self.main.window["caption"], self.language)}</h1>']
        lines += self.children(self.main, self.main.name, 2)
        for form in self.dialogs:
            lines.append('')
            lines += self.dialog(form, 2)
        return '\n'.join(lines + ['</main>'])

    def fill_html(self, source):
        def token(match):
            kind, _, what = match.group(1).partition(':')
            if kind == 'lang':
                return self.language
            if kind == 'caption':
                form = self.form(what)
                return text(form.window['caption'], self.language)
            if kind == 'encaption':
                return attribute(self.form(what).window['caption']['en'])
            if kind in ('text', 'en'):
                form_name, _, key = what.partition('.')
                value = self.form(form_name).texts[key]
                return text(value, self.language) if kind == 'text' else attribute(value['en'])
            if kind == 'preload':
                return self.preloads()
            if kind == 'form' and what == self.main.name:
                return self.window()
            raise ValueError(f'index.html: unknown {{{{{match.group(1)}}}}}')
        return re.sub(r'\{\{([a-z]+(?::[A-Za-z0-9.]+)?)\}\}', token, source)

    def form(self, name):
        for form in [self.main] + self.dialogs:
            if form.name == name:
                return form
        raise ValueError(f'no window {name}')

    # --- the positions ------------------------------------------------------------------

    def rule(self, selector, at=None, extra=()):
        declarations = []
        if at is not None:
            x, y, width, height = at
            declarations.append(f'left: {x}px; top: {y}px; width: {width}px; height: {height}px;')
        declarations.extend(extra)
        return f'{selector} {{ {" ".join(declarations)} }}'

    def font_declarations(self, form, control, parent_font, arrangement='standard',
                          standard_parent_font=None):
        """The font where it differs from the parent's. In any other arrangement than the
        standard one, the whole font where it or the parent's differs from the arrangement's
        before it, as that one's rules, which hold here too, may have set it."""
        font = form.font(control, arrangement)
        whole = False
        if arrangement != 'standard':
            standard = form.font(control, self.before(form, arrangement))
            if font == parent_font and standard == standard_parent_font:
                return []
            if font == standard and parent_font == standard_parent_font:
                return []
            whole = True
        if font == parent_font and not whole:
            return []
        if font['face'] != 'sans':
            return [f'font: {"700 " if font["bold"] else ""}{font["size"]}px '
                    f'{CSS_FAMILIES[font["face"]]};']
        declarations = []
        if font['size'] != parent_font['size'] or whole:
            declarations.append(f'font-size: {font["size"]}px;')
        if font['bold'] != parent_font['bold'] or whole:
            declarations.append(f'font-weight: {700 if font["bold"] else 400};')
        return declarations

    @staticmethod
    def before(form, arrangement):
        arrangements = form.arrangements
        return arrangements[max(0, arrangements.index(arrangement) - 1)]

    def picture_files(self, form, control):
        """The picture's src, srcset and sizes (None where it is always shown at its size)."""
        file = f'pictures/{control["picture"]["file"]}'
        width = control['picture']['size'][0]
        sizes = self.picture_sizes(form, control)
        if sizes is None:
            return f'{file}.jpg', f'{file}.jpg 1x, {file}@1.5x.jpg 1.5x, {file}@2x.jpg 2x', None
        # Shown smaller on some screens: each file by its width, so that the browser takes the
        # smallest that is sharp there, the one drawn for phones (@1.2x) too where there is one.
        candidates = [(f'{file}.jpg', width)]
        if (PICTURES / f'{control["picture"]["file"]}@1.2x.jpg').is_file():
            candidates.append((f'{file}@1.2x.jpg', width * 6 // 5))
        candidates += [(f'{file}@1.5x.jpg', width * 3 // 2), (f'{file}@2x.jpg', width * 2)]
        return f'{file}.jpg', ', '.join(f'{name} {w}w' for name, w in candidates), sizes

    def preloads(self):
        """A preload of each picture the first frame waits for (fetchpriority="high" in its
        layout), the same files as its img, so that it is asked for before anything else the
        page names."""
        links = []
        for control in self.main.controls:
            if control['kind'] != 'picture' or control.get('page', {}).get('fetchpriority') != 'high':
                continue
            src, srcset, sizes = self.picture_files(self.main, control)
            links.append(f'<link rel="preload" as="image" href="{src}" imagesrcset="{srcset}"'
                         + (f' imagesizes="{sizes}"' if sizes else '') + ' fetchpriority="high">')
        return '\n'.join(links)

    def picture_sizes(self, form, control):
        """The img's sizes where an arrangement shows the picture smaller than its own size,
        else None."""
        width, height = control['picture']['size']
        smaller = []
        for arrangement in reversed(form.arrangements[1:]):
            shown = self.picture_shown(form, control, arrangement)
            if shown != (width, height):
                smaller.append(f'(({") or (".join(ARRANGEMENTS[arrangement].split(", "))})) '
                               f'{shown[0]}px')
        return ', '.join(smaller + [f'{width}px']) if smaller else None

    @staticmethod
    def picture_shown(form, control, arrangement):
        """The picture's size in the arrangement: its own (clipped to its control in the
        standard arrangement, as the desktop draws it), or in another arrangement scaled down
        to fit its control where that is smaller."""
        width, height = control['picture']['size']
        if arrangement == 'standard':
            return width, height
        _, _, box_width, box_height = form.at(control, arrangement)
        scale = min(1, box_width / width, box_height / height)
        return round(width * scale), round(height * scale)

    def control_rules(self, form, control, arrangement):
        """The rules of the control's place, size and font in the arrangement, each keyed by
        its selector."""
        rules = {}
        cid = self.element_id(form, control)
        parent = form.by_name.get(control['parent'])
        parent_font, standard_parent_font = (
            form.font({} if parent is None else parent, a)
            for a in (arrangement, self.before(form, arrangement)))
        at = form.at(control, arrangement)
        fonts = self.font_declarations(form, control, parent_font, arrangement,
                                       standard_parent_font)
        if control['kind'] == 'labeled':
            caption = control['label']
            label_font = dict(form.font({}, arrangement))
            label_font.update(caption.get('font', {}))
            height = caption['height']
            before = self.before(form, arrangement)
            standard_label_font = dict(form.font({}, before))
            standard_label_font.update(caption.get('font', {}))
            fonts_by_arrangement = {'standard': standard_label_font}
            fonts_by_arrangement[before] = standard_label_font
            fonts_by_arrangement[arrangement] = label_font
            label_fonts = self.font_declarations(
                form, {'font': fonts_by_arrangement},
                form.font(control, arrangement), arrangement, form.font(control, before))
            label_fonts = [re.sub(r'(\d+px) ', rf'\1/{height}px ', f, count=1)
                           if f.startswith('font:') else f for f in label_fonts]
            rules[f'#{cid}Label'] = self.rule(f'#{cid}Label', extra=[
                f'left: {at[0]}px; top: {at[1] - caption["spacing"] - height}px; '
                f'height: {height}px; line-height: {height}px;'] + label_fonts)
        rules[f'#{cid}'] = self.rule(f'#{cid}', at, fonts)
        if 'tooltip' in control:
            # The tooltip shown on focus too (by keyboard and by touch), just below.
            rules[f'#{cid}Tip'] = self.rule(f'#{cid}Tip', extra=[
                f'left: {at[0]}px; top: {at[1] + at[3] + 2}px;'])
            rules[f'#{cid}:focus ~ #{cid}Tip'] = self.rule(f'#{cid}:focus ~ #{cid}Tip',
                                                         extra=['display: block;'])
        if control['kind'] == 'picture':
            shown = self.picture_shown(form, control, arrangement)
            if shown != tuple(control['picture']['size']):
                rules[f'#{cid} img'] = self.rule(
                    f'#{cid} img', extra=[f'width: {shown[0]}px; height: {shown[1]}px;'])
        if control['kind'] == 'grid':
            columns, row_height = form.grid(control, arrangement)
            for column, width in enumerate(columns):
                # Each cell has its grid line on the right and below.
                rules[f'#{cid} .col{column}'] = self.rule(f'#{cid} .col{column}',
                                                          extra=[f'width: {width + 1}px;'])
            selector = f'#{cid} [role="row"], #{cid} .cell'
            rules[selector] = self.rule(selector, extra=[f'height: {row_height + 1}px;'])
        return rules

    def window_rules(self, form, arrangement):
        """The window's own size (the main window) or place over the main window (the
        others), where the arrangement has them."""
        x, y, width, height = form.window_at(arrangement)
        if form is self.main:
            if arrangement == 'standard':
                return {}
            font = form.font({}, arrangement)
            rules = {f'#{form.name}': self.rule(f'#{form.name}', extra=[
                f'width: {width}px; height: {height}px; font-size: {font["size"]}px; '
                f'zoom: min(1, calc(100vw / {width}px));'])}
            # Practice mode's controls stand below the others: the window reaches down to them
            # while they are shown.
            practice = [c for c in form.made('page') if c.get('mode') == 'practice']
            if practice:
                bottom = max(sum(form.where(c['name'], arrangement)[1::2]) for c in practice)
                selector = f'#{form.name}:has(.practice:not([hidden]))'
                rules[selector] = self.rule(selector, extra=[f'height: {max(height, bottom)}px;'])
            return rules
        mx, my, _, _ = self.main.window_at(arrangement)
        return {
            f'#{form.name}': self.rule(f'#{form.name}', extra=[
                f'left: {x - mx - DIALOG_BORDER}px; '
                f'top: {y - my - DIALOG_BORDER - DIALOG_CAPTION}px; '
                f'width: {width + 2 * DIALOG_BORDER}px;']),
            f'#{form.name} .client': self.rule(f'#{form.name} .client',
                                               extra=[f'width: {width}px; height: {height}px;']),
        }

    def arrangement_rules(self, arrangement):
        rules = {}
        for form in [self.main] + self.dialogs:
            rules.update(self.window_rules(form, arrangement))
            for control in form.made('page'):
                rules.update(self.control_rules(form, control, arrangement))
        return rules

    def positions(self):
        standard = self.arrangement_rules('standard')
        lines = list(standard.values())
        _, _, width, height = self.main.window_at()
        lines.append(f'@media {TOUCH_STANDARD} {{')
        lines.append(f'  #{self.main.name} {{ zoom: min(calc(100vw / {width}px), '
                     f'calc(100svh / {height}px)); }}')
        lines.append('}')
        # What holds so far for each selector, property by property: the rules of every
        # arrangement before hold in the later ones too.
        holding = {key: declarations(rule) for key, rule in standard.items()}
        for arrangement in self.main.arrangements[1:]:
            changed = []
            for key, rule in self.arrangement_rules(arrangement).items():
                now = declarations(rule)
                if any(holding.get(key, {}).get(p) != v for p, v in now.items()):
                    changed.append(rule)
                    holding.setdefault(key, {}).update(now)
            lines.append(f'@media {ARRANGEMENTS[arrangement]} {{')
            lines += ['  ' + rule for rule in changed]
            lines.append('}')
        return '\n'.join(lines)

    def fill_css(self, source):
        mark = '/*{{positions}}*/'
        if source.count(mark) != 1:
            raise ValueError(f'style.css has {source.count(mark)} {mark} marks, not one')
        source = source.replace(mark, self.positions())

        def media(match):
            if match.group(1) == 'touch':
                return TOUCH
            if match.group(1) == 'touchstandard':
                return TOUCH_STANDARD
            if match.group(1) not in ARRANGEMENTS:
                raise ValueError(f'style.css: no arrangement {match.group(1)}')
            return ARRANGEMENTS[match.group(1)]
        return re.sub(r'/\*\{\{media:([a-z]+)\}\}\*/', media, source)


def declarations(rule):
    """A rule's declarations, by property."""
    body = rule.partition('{')[2].rpartition('}')[0]
    pairs = (d.partition(':') for d in body.split(';') if d.strip())
    return {p.strip(): v.strip() for p, _, v in pairs}


def controls(forms, arrangement='standard'):
    """What the page's tests hold the page to: each control's element, its place in its
    window's client area and its font in the arrangement, and the role and name it is found
    by. In the standard arrangement a control shown only to touch is left out."""
    page = Page(forms, forms[0].languages[0])
    found = []
    for form in forms:
        for control in form.made('page'):
            if arrangement == 'standard' and control.get('page', {}).get('shown') == 'touch':
                continue
            name = form.accessible(control, 'page')
            font = form.font(control, arrangement)
            entry = {'window': form.name, 'name': control['name'],
                     'id': page.element_id(form, control), 'kind': control['kind'],
                     'at': list(form.where(control['name'], arrangement)), 'font': font,
                     'role': control['role'], 'accessible': page.t(name) if name else None,
                     'practice': control.get('mode') == 'practice'}
            if control['kind'] == 'spin':
                entry['input'] = 'hundredths'
            if control['kind'] == 'labeled':
                caption = control['label']
                x, y, _, _ = entry['at']
                entry['label'] = {'id': entry['id'] + 'Label',
                                  'at': [x, y - caption['spacing'] - caption['height'],
                                         caption['height']],
                                  'face': caption.get('font', {}).get('face', 'sans')}
            found.append(entry)
    return found


def write(site, forms):
    page = Page(forms, forms[0].languages[0])
    index = site / 'index.html'
    index.write_text(page.fill_html(index.read_text(encoding='utf-8')), encoding='utf-8')
    style = site / 'style.css'
    style.write_text(page.fill_css(style.read_text(encoding='utf-8')), encoding='utf-8')
