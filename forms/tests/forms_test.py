#!/usr/bin/python3
"""forms.py reads the windows' layouts and refuses a broken one with a message naming the
fault; it places a control in its window's client area through its parents."""

import copy
import html.parser
import json
import shutil
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import forms  # noqa: E402
import page  # noqa: E402


class LayoutTest(unittest.TestCase):
    def setUp(self):
        self.main = json.loads(forms.FORMS[0].read_text(encoding='utf-8'))

    def read(self, data):
        with tempfile.TemporaryDirectory() as folder:
            path = Path(folder) / 'Mainmodule.json'
            path.write_text(json.dumps(data, ensure_ascii=False), encoding='utf-8')
            return forms.Form(path)

    def control(self, data, name):
        return next(c for c in data['controls'] if c['name'] == name)

    def test_the_stored_layouts_read(self):
        for form in forms.load_forms():
            self.assertTrue(form.controls)

    def test_a_broken_layout_is_refused(self):
        def twice(d):
            d['controls'].append(copy.deepcopy(self.control(d, 'Button1')))

        def parent_after(d):
            d['controls'].insert(0, d['controls'].pop(
                d['controls'].index(self.control(d, 'Image4'))))

        def language_missing(d):
            self.control(d, 'Button2')['text'] = {'en': 'Begin'}

        def plain_string(d):
            self.control(d, 'Button2')['accessible'] = 'Начать работу'

        def tab_gap(d):
            self.control(d, 'LabeledEdit2')['tab'] = 9

        def tab_twice(d):
            self.control(d, 'LabeledEdit2')['tab'] = 5

        def short_place(d):
            self.control(d, 'Edit1')['at'] = [146, 101, 33]

        def unknown_arrangement(d):
            self.control(d, 'Edit1')['at'] = {'standard': [146, 101, 33, 28], 'tiny': [0, 0, 1, 1]}

        def unknown_key(d):
            self.control(d, 'Edit1')['widht'] = 33

        def unknown_kind(d):
            self.control(d, 'Edit1')['kind'] = 'memo'

        def unknown_mode(d):
            self.control(d, 'TakeBack')['mode'] = 'exam'

        cases = [
            (twice, 'is there twice'),
            (parent_after, 'is not made before it'),
            (language_missing, 'not one text for each'),
            (plain_string, "accessible is 'Начать"),
            (tab_gap, 'tab orders in GroupBox2'),
            (tab_twice, 'tab orders in GroupBox2'),
            (short_place, 'not [x, y, width, height]'),
            (unknown_arrangement, 'unknown arrangement'),
            (unknown_key, 'unknown keys'),
            (unknown_kind, 'unknown kind'),
            (unknown_mode, 'unknown mode'),
        ]
        for breakage, message in cases:
            with self.subTest(breakage.__name__):
                data = copy.deepcopy(self.main)
                breakage(data)
                with self.assertRaises(forms.LayoutError) as caught:
                    self.read(data)
                self.assertIn(message, str(caught.exception))

    def test_a_control_is_placed_through_its_parents(self):
        form = forms.Form(forms.FORMS[0])
        # Edit1 lies in Panel2 (8, 16) in GroupBox2 (225, 8).
        self.assertEqual(form.where('Edit1'), (379, 125, 33, 28))
        self.assertEqual(form.where('Label1'), (8, 112, 206, 20))

    def test_a_second_arrangement_moves_only_the_controls_it_names(self):
        data = copy.deepcopy(self.main)
        for control in data['controls']:
            if isinstance(control['at'], dict):
                control['at'] = control['at']['standard']
        self.control(data, 'Panel2')['at'] = {'standard': [8, 16, 355, 193],
                                              'narrow': [0, 0, 355, 193]}
        form = self.read(data)
        self.assertEqual(form.where('Edit1', 'narrow'), (371, 109, 33, 28))
        self.assertEqual(form.where('Edit1'), (379, 125, 33, 28))
        self.assertEqual(form.where('Button1', 'narrow'), form.where('Button1'))

    def test_the_tab_order_visits_each_parent_then_its_own(self):
        names = [c['name'] for c in forms.Form(forms.FORMS[0]).tab_order()]
        # The exercise's controls, then practice mode's, made only in that mode.
        self.assertEqual(names, ['GroupBox1', 'GroupBox2', 'Button1', 'Panel1', 'StringGrid1',
                                 'Button2', 'Panel2', 'CSpinEdit1', 'Edit1', 'LabeledEdit1',
                                 'LabeledEdit2', 'VariantCode', 'TakeBack', 'MagnifierButton',
                                 'PlotButton', 'SaveTable', 'PrintReport'])
        practice = forms.Form(forms.FORMS[0]).by_name
        self.assertEqual([n for n in names if practice[n].get('mode') == 'practice'],
                         names[11:])


class PageTest(unittest.TestCase):
    """The site's page and style sheet filled in from the layouts (the browser tests hold the
    served page to the layouts, place by place)."""

    @staticmethod
    def written():
        """The site's page and style sheet as forms.py page fills them in."""
        site = Path(__file__).resolve().parents[2] / 'web/site'
        with tempfile.TemporaryDirectory() as folder:
            out = Path(folder)
            for name in ('index.html', 'style.css'):
                shutil.copy(site / name, out / name)
            page.write(out, forms.load_forms())
            return [(out / name).read_text(encoding='utf-8') for name in ('index.html', 'style.css')]

    def test_every_mark_is_filled_in(self):
        index, style = self.written()
        self.assertNotIn('{{', index)
        self.assertNotIn('{{', style)
        self.assertIn('<title>Лабораторная работа №26</title>', index)
        for form in forms.load_forms():
            prefix = '' if form.name == 'Form1' else form.name
            for control in form.controls:
                self.assertIn(f'id="{prefix}{control["name"]}"', index)
                self.assertIn(f'#{prefix}{control["name"]} {{', style)

    def test_the_page_elements_nest(self):
        # Every element the page is written with is closed once, where it was opened.
        index, _ = self.written()
        voids = {'meta', 'link', 'img', 'input', 'br'}
        open_tags = []
        test = self

        class Nesting(html.parser.HTMLParser):
            def handle_starttag(self, tag, attrs):
                if tag not in voids:
                    open_tags.append(tag)

            def handle_endtag(self, tag):
                test.assertTrue(open_tags, f'</{tag}> closes nothing')
                test.assertEqual(open_tags.pop(), tag)

        Nesting().feed(index)
        self.assertEqual(open_tags, [])

    def test_a_picture_waits_for_the_first_frame_only_as_its_layout_says(self):
        forms_ = forms.load_forms()
        writer = page.Page(forms_, 'ru')
        main = forms_[0]
        emblem = next(c for c in main.controls if c['name'] == 'Image1')
        photo = next(c for c in main.controls if c['name'] == 'Image2')
        self.assertIn('<template data-after-first-frame><img ', '\n'.join(writer.markup(main, emblem, 0)))
        self.assertNotIn('<template', '\n'.join(writer.markup(main, photo, 0)))
        # a misspelt setting would leave the picture in the first frame without a word
        for settings in ({'after': 'first-frame'}, {'loading': 'lazy'}):
            with self.subTest(settings=settings), self.assertRaises(ValueError):
                writer.markup(main, {**emblem, 'page': settings}, 0)

    def test_an_unknown_mark_is_refused(self):
        with self.assertRaises(ValueError):
            page.Page(forms.load_forms(), 'ru').fill_html('{{form:Form9}}')


if __name__ == '__main__':
    unittest.main()
