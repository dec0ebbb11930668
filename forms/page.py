"""The page's controls and their positions, from the windows' stored layouts.

forms.py page SITE_DIR fills in the site's copies of web/site/index.html and style.css:

- in index.html, {{lang}} (the page's language), {{caption:Form1}} (a window's caption),
  {{text:Form1.closed}} (a text of the window's own) and, on a line of its own,
  {{form:Form1}}: the main window's markup, every control an element in the page's order
  (each parent's controls without a tab order first, then the others in their tab order, so
  that the browser's Tab follows the layout), the other windows (the notice) inside it, as
  the desktop keeps them above it;
- in style.css, the line /*{{positions}}*/: each control's place and size, and its font where
  it differs from its parent's.

The element of a control carries its name as id, so the page's script and tests find it; a
few kinds are more than one element (a spin edit is its box with the text field `hundredths`
and the arrows `spinUp`, `spinDown`; a labelled edit its label, edit and description).
"""

import html
import re

# The families of the layouts' faces, as the page's style sheet names them; the sans is the
# page's own (body), so a control in it only says its size and weight.
CSS_FAMILIES = {'greek': '"Lab26 Serif", "DejaVu Serif", serif'}
# A window of its own on the page (the notice) has a 1-pixel frame and a 22-pixel caption bar
# above its client area (style.css, .dialog).
DIALOG_BORDER = 1
DIALOG_CAPTION = 22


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
        hidden = '' if control.get('visible', True) else ' hidden'
        if kind == 'picture':
            picture = control['picture']
            file = f'pictures/{picture["file"]}'
            priority = ''.join(f' {key}="{value}"' for key, value in control.get('page', {}).items())
            width, height = picture['size']
            return [f'{pad}<div id="{cid}" class="picture" role="img"{label}>',
                    f'{pad}  <img src="{file}.jpg"{priority} srcset="{file}.jpg 1x, '
                    f'{file}@1.5x.jpg 1.5x, {file}@2x.jpg 2x" width="{width}" height="{height}" '
                    f'alt="">',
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
        if kind == 'static':
            css = 'static' if form is self.main else 'notice-text'
            return [f'{pad}<div id="{cid}" class="{css}">{text(control["text"], self.language)}</div>']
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
                    f'{label}></canvas>']
        if kind == 'grid':
            return [f'{pad}<div id="{cid}" class="grid" role="grid"{label} '
                    f'aria-multiselectable="true" tabindex="0">',
                    f'{pad}  <div role="rowgroup" id="gridRows"></div>',
                    f'{pad}</div>']
        if kind == 'button':
            return [f'{pad}<button id="{cid}" class="button" type="button"{disabled}>'
                    f'{text(control["text"], self.language)}</button>']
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
            lines.append(f'{pad}<input id="{cid}" class="edit" type="text"{attributes} '
                         f'autocomplete="off" spellcheck="false"{disabled}>')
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
            if control['kind'] == 'menu':
                if menu is None:
                    menu = []
                    name = attribute(self.t(form.texts['menu']))
                    lines.append(f'{" " * indent}<nav aria-label="{name}">')
                    lines.append(menu)
                menu += self.markup(form, control, indent + 2)
                continue
            if menu is not None:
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
        statics = [c for c in form.page_order(form.name) if c['kind'] == 'static']
        others = [c for c in form.page_order(form.name) if c['kind'] != 'static']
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

    def font_declarations(self, form, control, parent_font):
        font = form.font(control)
        if font == parent_font:
            return []
        if font['face'] != 'sans':
            return [f'font: {"700 " if font["bold"] else ""}{font["size"]}px '
                    f'{CSS_FAMILIES[font["face"]]};']
        declarations = []
        if font['size'] != parent_font['size']:
            declarations.append(f'font-size: {font["size"]}px;')
        if font['bold'] != parent_font['bold']:
            declarations.append(f'font-weight: {700 if font["bold"] else 400};')
        return declarations

    def positions(self):
        rules = []
        for form in [self.main] + self.dialogs:
            window_font = form.font({})
            if form is not self.main:
                x, y, width, height = form.window['at']
                mx, my, _, _ = self.main.window['at']
                rules.append(self.rule(f'#{form.name}', extra=[
                    f'left: {x - mx - DIALOG_BORDER}px; '
                    f'top: {y - my - DIALOG_BORDER - DIALOG_CAPTION}px; '
                    f'width: {width + 2 * DIALOG_BORDER}px;']))
                rules.append(self.rule(f'#{form.name} .client',
                                       extra=[f'width: {width}px; height: {height}px;']))
            for control in form.controls:
                cid = self.element_id(form, control)
                parent = form.by_name.get(control['parent'])
                parent_font = window_font if parent is None else form.font(parent)
                at = form.at(control)
                fonts = self.font_declarations(form, control, parent_font)
                if control['kind'] == 'labeled':
                    caption = control['label']
                    label_font = dict(form.font({}))
                    label_font.update(caption.get('font', {}))
                    height = caption['height']
                    label_fonts = self.font_declarations(form, {'font': label_font},
                                                         form.font(control))
                    label_fonts = [re.sub(r'(\d+px) ', rf'\1/{height}px ', f, count=1)
                                   if f.startswith('font:') else f for f in label_fonts]
                    rules.append(self.rule(f'#{cid}Label', extra=[
                        f'left: {at[0]}px; top: {at[1] - caption["spacing"] - height}px; '
                        f'height: {height}px; line-height: {height}px;'] + label_fonts))
                if control['kind'] == 'spin':
                    rules.append(self.rule(f'#{cid}', at, fonts))
                    continue
                rules.append(self.rule(f'#{cid}', at, fonts))
                if 'tooltip' in control:
                    # The tooltip shown on focus too (by keyboard and by touch), just below.
                    rules.append(self.rule(f'#{cid}Tip', extra=[
                        f'left: {at[0]}px; top: {at[1] + at[3] + 2}px;']))
                    rules.append(self.rule(f'#{cid}:focus ~ #{cid}Tip', extra=['display: block;']))
                if control['kind'] == 'grid':
                    grid = control['grid']
                    for column, width in enumerate(grid['columns']):
                        # Each cell has its grid line on the right and below.
                        rules.append(self.rule(f'#{cid} .col{column}',
                                               extra=[f'width: {width + 1}px;']))
                    rules.append(self.rule(f'#{cid} [role="row"], #{cid} .cell',
                                           extra=[f'height: {grid["rowHeight"] + 1}px;']))
        return '\n'.join(rules)

    def fill_css(self, source):
        mark = '/*{{positions}}*/'
        if source.count(mark) != 1:
            raise ValueError(f'style.css has {source.count(mark)} {mark} marks, not one')
        return source.replace(mark, self.positions())


def controls(forms):
    """What the page's tests hold the page to: each control's element, its place in its
    window's client area, its font, and the role and name it is found by."""
    page = Page(forms, forms[0].languages[0])
    found = []
    for form in forms:
        for control in form.controls:
            name = form.accessible(control, 'page')
            font = form.font(control)
            entry = {'window': form.name, 'name': control['name'],
                     'id': page.element_id(form, control), 'kind': control['kind'],
                     'at': list(form.where(control['name'])), 'font': font,
                     'role': control['role'], 'accessible': page.t(name) if name else None}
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
